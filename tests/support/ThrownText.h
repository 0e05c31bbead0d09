#pragma once

#include <functional>
#include <string>

namespace Kavrino
{

// Runs an action that is expected to fail and gives the text it threw. Each test file names its
// own stand-in for "returned normally", so that a table can list success next to the failures.
class ThrownText
{
public:
    // A normal return records a test failure and gives an empty text.
    ThrownText();
    // A normal return gives `ifNothingThrown`.
    explicit ThrownText(std::string ifNothingThrown);

    std::string operator()(const std::function<void()>& action) const;

private:
    bool nothingThrownIsAFailure;
    std::string ifNothingThrown;
};

// What an action threw as a message text, or nothingThrown when it returned normally; so a table
// can list success next to the failures. Anything else thrown propagates to the test.
extern const std::string nothingThrown;
std::string thrownText(const std::function<void()>& action);

} // namespace Kavrino
