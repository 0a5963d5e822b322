#include "dos/test_driver_resident.h"

#include "dos/dos_machine.h"
#include "dos/real_mode_calls.h"
#include "dos/test_driver_raw.h"
#include "driver/setting_commands.h"

namespace dos::test_driver {

namespace {

alignas(2) uint8_t g_block[driver::kBlockBytes];
pc::FarPtr g_previous;

// BIOS data area: video mode, text columns, last text row.
constexpr pc::FarPtr kBdaMode{0x40, 0x49}, kBdaColumns{0x40, 0x4A}, kBdaLastRow{0x40, 0x84};

Extent screen_extent() {
  DosMachine m;
  const auto columns = static_cast<uint16_t>(m.peek8(kBdaColumns) | m.peek8(kBdaColumns + 1) << 8);
  return pointer_extent(m.peek8(kBdaMode), columns, m.peek8(kBdaLastRow));
}

void raw_sample(pc::Regs& r) {
  pc::Regs mouse;
  mouse.ax = 3;
  real_handler_call(&mouse, far_address(g_previous));
  const Extent e = screen_extent();
  const RawSample raw = raw_from_pointer(mouse.cx, mouse.dx, mouse.bx, e.width, e.height);
  r.cx = raw.x;
  r.dx = raw.y;
  r.bx = raw.status;
}

}  // namespace

driver::Block block() { return driver::Block{g_block, driver::kBlockBytes}; }

void set_previous_handler(pc::FarPtr handler) { g_previous = handler; }
pc::FarPtr previous_handler() { return g_previous; }

}  // namespace dos::test_driver

extern "C" __attribute__((regparm(0))) void test_driver_extension(pc::Regs* r) {
  using namespace dos::test_driver;
  switch (r->ax) {
    case 0x8000:
      r->ax = kIdentity;
      r->bx = kVersion;
      r->cx = 0;
      r->dx = 0;
      return;
    case 0x8003: raw_sample(*r); return;
    case 0x8005:
      r->ax = driver::apply_setting_command(block(), driver::SettingCommand{r->bx, r->dx, r->cx, r->si, r->di});
      return;
    case 0x8006: {
      const pc::FarPtr at = dos::far_address_of(g_block);
      r->ax = 0;
      r->es = at.seg;
      r->bx = at.off;
      return;
    }
    default: return;
  }
}
