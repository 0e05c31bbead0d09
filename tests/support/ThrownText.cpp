#include "support/ThrownText.h"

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

} // namespace Kavrino
