#include "dos/test_driver_resident.h"

#include "dos/dos_machine.h"
#include "dos/real_mode_calls.h"
#include "dos/scripted_touch.h"
#include "dos/test_driver_raw.h"
#include "driver/pointer_extent.h"
#include "driver/raw_to_pointer.h"
#include "driver/setting_commands.h"
#include "driver/virtual_button.h"
#include "pc/bios_data.h"

namespace dos::test_driver {

namespace {

alignas(2) uint8_t g_block[driver::kBlockBytes];
pc::FarPtr g_previous;

// The scripted touch as KEYFEED leaves it, and what the driver has made of
// it: the finger on the glass, its raw words, the button it gives, and
// whether the pointer is the script's (from the first touch until the mouse
// moves or its left button goes down with no finger on the glass).
volatile ScriptedTouch g_script;
uint8_t g_downs_seen = 0;
bool g_touched = false;
bool g_script_has_pointer = false;
driver::RawWords g_raw;
driver::Position g_rest;      // where the pointer stays after the lift
uint16_t g_parked_x = 0, g_parked_y = 0;  // the mouse driver's position for it
driver::VirtualButton g_button;

// BIOS data area: video mode, text columns, tick count, last text row.
constexpr pc::FarPtr kBdaMode = pc::bda::kVideoMode, kBdaColumns = pc::bda::kColumns;
constexpr pc::FarPtr kBdaTicks = pc::bda::kTicks, kBdaLastRow = pc::bda::kLastRow;

// The BIOS timer's count, which times the virtual button's clicks.
uint32_t ticks() {
  DosMachine m;
  uint8_t t[4];
  m.read(kBdaTicks, t);
  return static_cast<uint32_t>(t[0] | t[1] << 8) | static_cast<uint32_t>(t[2] | t[3] << 8) << 16;
}

// As the simulated driver: a VESA mode has the size of the video-mode row
// whose record is in force.
driver::PointerExtent screen_extent() {
  DosMachine m;
  const auto columns = static_cast<uint16_t>(m.peek8(kBdaColumns) | m.peek8(kBdaColumns + 1) << 8);
  return driver::pointer_extent(m.peek8(kBdaMode), columns, m.peek8(kBdaLastRow),
                                driver::record_in_force(driver::ConstBlock{g_block, driver::kBlockBytes}));
}

pc::Regs mouse(uint16_t function, uint16_t x = 0, uint16_t y = 0) {
  pc::Regs r;
  r.ax = function;
  r.cx = x;
  r.dx = y;
  real_handler_call(&r, far_address(g_previous));
  return r;
}

// Where the calibration record in force and the panel direction put the
// finger, as the touch driver does.
driver::Position contact_position() {
  const driver::ConstBlock b{g_block, driver::kBlockBytes};
  const driver::PointerExtent e = screen_extent();
  return driver::raw_to_pointer(g_raw, static_cast<uint8_t>(g_block[driver::kPanelDirection] & 7),
                                driver::read_record(b, driver::record_in_force(b)), e.width, e.height);
}

// The mouse driver draws its pointer where the finger is.
void move_mouse_pointer(driver::Position p) {
  mouse(4, static_cast<uint16_t>(p.x), static_cast<uint16_t>(p.y));
}

void touch_down() {
  g_raw = driver::RawWords{g_script.raw_x, g_script.raw_y};
  g_touched = true;
  g_script_has_pointer = true;
  g_button.touch_down(g_block[driver::kVirtualButton], ticks());
  move_mouse_pointer(contact_position());
}

// The pointer rests at `at` until the mouse moves. The mouse driver may
// round the position (to whole cells in text modes): what it reports now
// is what it reports while the mouse rests.
void rest_at(driver::Position at) {
  g_rest = at;
  move_mouse_pointer(at);
  const pc::Regs parked = mouse(3);
  g_parked_x = parked.cx;
  g_parked_y = parked.dx;
}

void lift() {
  g_touched = false;
  g_button.lift(ticks());
  rest_at(contact_position());
}

// Takes in what KEYFEED wrote since the last call: a new touch (lifting
// one still down first), a finger moved, a lift.
void follow_script() {
  if (g_script.downs != g_downs_seen) {
    g_downs_seen = g_script.downs;
    if (g_touched) lift();
    touch_down();
  } else if (g_touched && g_script.touched) {  // moved
    g_raw = driver::RawWords{g_script.raw_x, g_script.raw_y};
  }
  if (g_touched && !g_script.touched) lift();
}

// Whether the answer is the script's, given the mouse driver's status.
bool script_has_pointer(const pc::Regs& status) {
  if (g_script_has_pointer && !g_touched &&
      (status.cx != g_parked_x || status.dx != g_parked_y || (status.bx & 1) != 0))
    g_script_has_pointer = false;
  return g_script_has_pointer;
}

void pointer_status(pc::Regs& r) {
  follow_script();
  const pc::Regs status = mouse(3);
  if (!script_has_pointer(status)) {
    r.bx = status.bx;
    r.cx = status.cx;
    r.dx = status.dx;
    return;
  }
  const driver::Position p = g_touched ? contact_position() : g_rest;
  r.bx = static_cast<uint16_t>(g_button.poll(ticks()) | (status.bx & 6));
  r.cx = static_cast<uint16_t>(p.x);
  r.dx = static_cast<uint16_t>(p.y);
}

void raw_sample(pc::Regs& r) {
  follow_script();
  const pc::Regs status = mouse(3);
  if (script_has_pointer(status)) {
    // As the touch driver: the last words the panel sent, touched or not.
    r.cx = static_cast<uint16_t>(g_raw.x);
    r.dx = static_cast<uint16_t>(g_raw.y);
    r.bx = g_touched ? 8 : 0;
    return;
  }
  const driver::PointerExtent e = screen_extent();
  const RawSample raw = raw_from_pointer(status.cx, status.dx, status.bx, static_cast<uint16_t>(e.width),
                                         static_cast<uint16_t>(e.height));
  r.cx = raw.x;
  r.dx = raw.y;
  r.bx = raw.status;
}

// Functions 0 and 21h: the mouse driver's reset, and the touch driver's:
// presses not seen yet are forgotten, and a pointer the script holds rests
// in the middle of the screen (a finger still down keeps it).
void reset(pc::Regs& r) {
  real_handler_call(&r, far_address(g_previous));
  g_button.reset();
  if (g_script_has_pointer && !g_touched) {
    const driver::PointerExtent e = screen_extent();
    rest_at(driver::Position{e.width / 2, e.height / 2});
  }
}

// Function 4: where a pointer the script holds rests after the lift (while
// a finger is down, the next report is under it again), to the position.
void set_position(pc::Regs& r) {
  pc::Regs passed = r;
  real_handler_call(&passed, far_address(g_previous));
  if (!g_script_has_pointer) return;
  const driver::PointerExtent e = screen_extent();
  const auto within = [](int16_t v, int extent) { return v < 0 ? 0 : v >= extent ? extent - 1 : v; };
  const driver::Position at{within(static_cast<int16_t>(r.cx), e.width), within(static_cast<int16_t>(r.dx), e.height)};
  if (g_touched) {
    g_rest = at;
  } else {
    rest_at(at);
  }
}

void far_answer(pc::Regs& r, const volatile void* object) {
  const pc::FarPtr at = dos::far_address_of(const_cast<const void*>(object));
  r.ax = 0;
  r.es = at.seg;
  r.bx = at.off;
}

}  // namespace

driver::Block block() { return driver::Block{g_block, driver::kBlockBytes}; }

void set_previous_handler(pc::FarPtr handler) { g_previous = handler; }
pc::FarPtr previous_handler() { return g_previous; }

}  // namespace dos::test_driver

extern "C" DOS_STACK_ARGUMENTS void test_driver_extension(pc::Regs* r) {
  using namespace dos::test_driver;
  switch (r->ax) {
    case 0x0000:
    case 0x0021: reset(*r); return;
    case 0x0003: pointer_status(*r); return;
    case 0x0004: set_position(*r); return;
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
    case 0x8006: far_answer(*r, g_block); return;
    case dos::kScriptedTouchFunction: far_answer(*r, &g_script); return;
    default: return;
  }
}
