#pragma once

#include <functional>
#include <string>

namespace Kavrino
{

// What an action threw as a message text, or nothingThrown when it returned normally; so a table
// can list success next to the failures. Anything else thrown propagates to the test.
inline constexpr char nothingThrown[] = "<nothing thrown>";
std::string thrownText(const std::function<void()>& action);

} // namespace Kavrino
