/*
 * Turns exceptions into comparable text, with thrownTextOrRangeError layered on thrownText. Only a
 * thrown std::string is caught as a message; a string literal or another standard exception passes
 * through.
 */
#include "support/ThrownText.h"

#include <stdexcept>

namespace Kavrino
{

std::string thrownText(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const std::string& text)
    {
        return text;
    }
    return nothingThrown;
}

std::string thrownTextOrRangeError(const std::function<void()>& action)
{
    try
    {
        return thrownText(action);
    }
    catch (const std::out_of_range& error)
    {
        return std::string("Out of Range error: ") + error.what();
    }
}

} // namespace Kavrino
