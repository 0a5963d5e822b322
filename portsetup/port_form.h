// Editing one port in place: its address and IRQ as a two-field form over
// the port's value bar, each field with its check.
#pragma once

#include <string_view>

#include "portsetup/context.h"

namespace portsetup {

// Edits port k (1 to 4). Unless the form ends with Esc, both values go into
// A_DATA; after Esc neither does, even one that had passed its check.
void GET_DATA(portsetup::Context& c, int k);

// True when the address field may be left. One to four hexadecimal digits
// with blanks only at the ends are good; a good value shorter than four
// digits is put in the type-ahead as four digits to be typed over the field,
// and the field is not left yet. A bad one is refused with two tones and a
// message that stays until a key is pressed (the key is taken).
bool CHECK_HEX(portsetup::Context& c, std::string_view s);
// True for IRQ 3, 4, 5, 7, 10 and 11; any other is refused like a bad address.
bool CHECK_IRQ(portsetup::Context& c, int n);

inline constexpr std::string_view kAddressPicture = "@K !!!!";
inline constexpr std::string_view kIrqPicture = "99";
inline constexpr std::string_view kBadAddressMessage = "Invalid Base Address! ( Range: 0000-FFFF )";
inline constexpr std::string_view kBadIrqMessage = "Invalid IRQ! ( Range: 3,4,5,7,10,11 )";

}  // namespace portsetup
