/* A small-model DOS program as one MZ executable, laid out by the linker
   itself: the 32-byte header, then the code segment (at most 64 KB), then
   the data segment's initialised part. The linker writes an ELF file (so
   that it can drop what nothing uses); its loaded sections, copied out by
   load address (objcopy -O binary), are the executable. DOS gives the program the bss and
   the stack as extra paragraphs after the image.

   There are no relocations. The header sets SS to the data segment (the
   load segment plus the code's paragraphs), and the start-up copies SS into
   DS and ES: code built with -m16 reaches its locals through DS, so the
   stack must lie in the data segment. String literals, vtables and jump
   tables (.rodata) are data too.

   Above the stack lie the two buffers of pc::Machine in PC memory: the
   lasting one a BIOS goes on reading after the call that handed it over
   (resident()), and the scratch buffer through which DOS and the BIOS read
   and fill the program's data (scratch()). The scratch buffer is reached
   only by far address, as a segment of its own that starts at its first
   byte, so it may reach past the data segment's 64 KB: the data segment
   ends with the resident buffer. A program that stays resident (TOUCHDRV,
   KEYFEED) keeps its memory up to the stack's top only.

   STACK_BYTES, RESIDENT_BYTES and SCRATCH_BYTES can be set from the link
   line with --defsym. */

OUTPUT_FORMAT("elf32-i386")
ENTRY(_start)

PROVIDE(STACK_BYTES = 0x2000);
PROVIDE(RESIDENT_BYTES = 0x1000);
PROVIDE(SCRATCH_BYTES = 0x8000);

SECTIONS
{
  .header 0 : AT(0)
  {
    SHORT(0x5A4D)                      /* "MZ" */
    SHORT(__file_bytes % 512)          /* bytes in the last 512-byte page */
    SHORT((__file_bytes + 511) / 512)  /* pages in the file */
    SHORT(0)                           /* relocations */
    SHORT(2)                           /* header size in paragraphs */
    SHORT(__extra_paragraphs)          /* paragraphs needed beyond the image */
    SHORT(__extra_paragraphs)          /* and no more: the rest stays free */
    SHORT(__code_paragraphs)           /* SS, relative to the load segment */
    SHORT(__stack_top)                 /* SP */
    SHORT(0)                           /* checksum, unused */
    SHORT(_start)                      /* IP */
    SHORT(0)                           /* CS, relative to the load segment */
    SHORT(0x1C)                        /* relocation table (empty) */
    SHORT(0)                           /* overlay number */
    LONG(0)                            /* up to the paragraph boundary */
  }

  .text 0 : AT(0x20)
  {
    *(.text.crt0)
    *(.text .text.*)
    . = ALIGN(16);
  }
  __code_bytes = SIZEOF(.text);
  __code_paragraphs = __code_bytes / 16;

  .data 0 : AT(0x20 + __code_bytes)
  {
    /* A program's mark that another reads in the file before it starts
       it (PADCALIB's layout word): first, where the header's SS points. */
    KEEP(*(.layout_mark))
    *(.rodata .rodata.*)
    . = ALIGN(4);
    __init_array_start = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
    KEEP(*(.init_array))
    __init_array_end = .;
    *(.data .data.*)
    . = ALIGN(2);
  }
  __data_bytes = SIZEOF(.data);

  .bss (NOLOAD) :
  {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    . = ALIGN(2);
    __bss_end = .;
  }

  .stack __bss_end (NOLOAD) :
  {
    . += STACK_BYTES;
    . = ALIGN(16);
    __stack_top = .;
  }

  .resident __stack_top (NOLOAD) :
  {
    __resident_start = .;
    . += RESIDENT_BYTES;
    __resident_end = .;
  }

  .scratch ALIGN(__resident_end, 16) (NOLOAD) :
  {
    __scratch_start = .;
    . += SCRATCH_BYTES;
    __scratch_end = .;
  }

  __file_bytes = 0x20 + __code_bytes + __data_bytes;
  __extra_paragraphs = (__scratch_end - __data_bytes + 15) / 16;

  ASSERT(__code_bytes <= 0x10000, "the code does not fit its 64 KB segment")
  ASSERT(__resident_end <= 0xFFF0, "data, bss, stack and resident buffer do not fit their 64 KB segment")
  ASSERT(SCRATCH_BYTES <= 0xFFF0, "the scratch buffer does not fit a segment of its own")

  /DISCARD/ :
  {
    *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.fini_array .fini_array.*)
  }
}
