# The fuzz targets: one per reader of outside input, each with a seed corpus
# in corpus/<name>. Shared by the fuzz tree (fuzz/CMakeLists.txt), which
# builds them, and the test suite (tests/fuzz), which runs them briefly.
#
#   settings_file   the driver's settings-file loader (QMPS2.INI)
#   setting_block   the control panel's decoder of the driver's setting block
#   port_file       the serial-port data file (QMCOMSET.INI)
#   glyph_file      the glyph files (QMV_FONT.*), read glyph by glyph as text is drawn
#   psf_font        PSF console fonts, the glyph files' sources
#   pcf_font        PCF bitmap fonts, the glyph files' sources
#   rom_font        PSF console fonts (plain or gzip), the emulated PC's ROM fonts
#   session_script  the session-script reader
#   dos_path        the emulated DOS's path resolver
#   settings_set    the settings tool's NAME=VALUE reader
#   png_file        the reference pictures of session scripts (expect-png)
set(PADCONF_FUZZ_TARGETS settings_file setting_block port_file glyph_file psf_font pcf_font rom_font session_script
    dos_path settings_set png_file)
