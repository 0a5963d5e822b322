/*
 * Edits one port through working copies: GET_DATA loads F_PORT and F_IRQ from A_DATA, runs the
 * form over the port's bar and stores the values back unless Esc ended it. The form gets each
 * check as a function with the Context as an untyped pointer, which the check casts back before it
 * hands the field's value to CHECK_HEX or CHECK_IRQ.
 */
#include "portsetup/port_form.h"

#include <array>

#include "console/form.h"
#include "console/key_input.h"
#include "console/screen_cells.h"
#include "console/text_layout.h"
#include "console/text_output.h"
#include "console/tone.h"
#include "portsetup/converters.h"
#include "portsetup/screen.h"
#include "portsetup/screen_colours.h"

namespace portsetup {

namespace {

constexpr uint32_t kRefusalHz = 500;
// kBadIrqMessage spells out the same list, so the two must change together.
constexpr std::array<int, 6> kGoodIrqs{3, 4, 5, 7, 10, 11};

// Two short tones, the message over the help line until a key is pressed,
// then the help line again.
void refuse(Context& c, std::string_view message) {
  console::tone(c.m, kRefusalHz, 1);
  console::tone(c.m, kRefusalHz, 1);
  SAY_ERROR(c, message);
  console::key_wait(c.m);
  SAY_HELP(c);
}

bool check_address_field(void* context, const console::FormField& field) {
  return CHECK_HEX(*static_cast<Context*>(context), field.text());
}

bool check_irq_field(void* context, const console::FormField& field) {
  return CHECK_IRQ(*static_cast<Context*>(context), field.number());
}

}  // namespace


void GET_DATA(Context& c, int k) {
  if (k < 1 || k > static_cast<int>(kPorts)) return;
  PortEntry& port = c.s.A_DATA[static_cast<std::size_t>(k - 1)];
  c.s.F_PORT = port.address;
  c.s.F_IRQ = port.irq;

  SAY_MENU(c, k, true);
  SAY_DATA(c, k, false);
  // The bar stands without its shadow while it is edited.
  const int row = A_MENU_R1[static_cast<std::size_t>(k - 1)];
  const int shadow_row = A_MENU_R2[static_cast<std::size_t>(k - 1)];
  console::put_text(c.m, row, P_DATA_C1, console::centred(port_text(c.s, k), P_DATA_WW), kEditedBarColour);
  // Both shadow pieces are painted in the area's own colour to hide them; the closing SAY_DATA
  // draws them again.
  console::put_repeated(c.m, row, P_DATA_C2, '\xDC', 1, kAreaColour);
  console::put_repeated(c.m, shadow_row, P_DATA_C3, '\xDF', P_DATA_WW, kAreaColour);

  c.s.form.colours = console::colour_set(kFormColours);
  console::show_text_cursor(c.m, true);
  std::array<console::FormField, 2> fields{
      console::FormField::text(row, kAddressColumn, kAddressPicture, c.s.F_PORT, {&check_address_field, &c}),
      console::FormField::number(row, kIrqColumn, kIrqPicture, c.s.F_IRQ, {&check_irq_field, &c}),
  };
  const int exit_key = console::run_form(c.m, c.s.form, fields);
  console::show_text_cursor(c.m, false);
  c.s.form.colours = console::kDefaultColours;

  // The working copies take the fields even after Esc; only A_DATA is held back.
  c.s.F_PORT = fields[0].text();
  c.s.F_IRQ = static_cast<int16_t>(fields[1].number());
  if (exit_key != console::key::kEsc) {
    port.address = c.s.F_PORT;
    port.irq = c.s.F_IRQ;
  }
  SAY_MENU(c, k, false);
  SAY_DATA(c, k, false);
}

// The text is good when it survives the trip to bytes and back. "3F8" gives "03F8" both ways, but
// having three characters it is queued as keys and the field stays. A lower-case "3f8" reads f as
// 0 and gives "0308" against "03f8", so it is refused. A blank field matches as "0000" and is
// queued likewise.
bool CHECK_HEX(Context& c, std::string_view s) {
  const std::string_view t = console::trimmed(s);
  const HexDigits r = BIN2HEX(HEX2BIN(t));
  const auto as_typed = console::right_part<4>(t, '0', 4);
  if (as_typed.view() != r.view()) {
    refuse(c, kBadAddressMessage);
    return false;
  }
  if (t.size() < 4) {
    console::stuff_keys(c.m, r);
    return false;
  }
  return true;
}

bool CHECK_IRQ(Context& c, int n) {
  for (int good : kGoodIrqs)
    if (n == good) return true;
  refuse(c, kBadIrqMessage);
  return false;
}

}  // namespace portsetup
