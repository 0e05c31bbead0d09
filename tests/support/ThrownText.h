#pragma once

#include <functional>
#include <string>

namespace Kavrino
{

// What an action threw as a message text, or nothingThrown when it returned normally; so a table
// can list success next to the failures. Anything else thrown propagates to the test.
inline constexpr char nothingThrown[] = "<nothing thrown>";
std::string thrownText(const std::function<void()>& action);
// As thrownText; a standard range error is returned too, as the program entry reports it:
// "Out of Range error: " and its text.
std::string thrownTextOrRangeError(const std::function<void()>& action);

} // namespace Kavrino
