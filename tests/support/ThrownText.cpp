#include "support/ThrownText.h"

#include <utility>

#include <gtest/gtest.h>

namespace Kavrino
{

ThrownText::ThrownText() : nothingThrownIsAFailure(true), ifNothingThrown()
{
}

ThrownText::ThrownText(std::string ifNothingThrown)
    : nothingThrownIsAFailure(false), ifNothingThrown(std::move(ifNothingThrown))
{
}

std::string ThrownText::operator()(const std::function<void()>& action) const
{
    try
    {
        action();
    }
    catch (const std::string& text)
    {
        return text;
    }
    if (nothingThrownIsAFailure)
        ADD_FAILURE() << "nothing thrown";
    return ifNothingThrown;
}

const std::string nothingThrown = "<nothing thrown>";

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
