/*
 * Owns objects of many classes behind an untyped pointer, each with a type tag and a matching
 * deleter. BuiltObject passes ownership on by moving and, once moved from, deletes nothing.
 * BuiltChildren groups such handles by label and fixes the order in which they are released.
 */
#include "construction/BuiltObject.h"

#include <utility>

#include "sediment/SedimentFlowMethods.h"

namespace Kavrino
{

FlowTypeMethods* BuiltAs<FlowTypeMethods>::fromOtherType(CombinerVariables::TypesOfCombinersAndInterfaces otherType,
                                                         void* object)
{
    // The void* came from a SedimentFlowMethods*, so it is cast back to that class first; the
    // return then converts to the base, adjusting the address if needed.
    if (otherType == CombinerVariables::TypesOfCombinersAndInterfaces::SedimentFlowMethods)
    {
        return static_cast<SedimentFlowMethods*>(object);
    }
    return nullptr;
}

BuiltObject::BuiltObject(BuiltObject&& other) noexcept
    : type(other.type), object(std::exchange(other.object, nullptr)), destroy(other.destroy)
{
}

BuiltObject& BuiltObject::operator=(BuiltObject&& other) noexcept
{
    if (this != &other)
    {
        // Takes the old object, which is deleted at the end of this block, after the new one is in
        // place.
        BuiltObject released(std::move(*this));
        type = other.type;
        object = std::exchange(other.object, nullptr);
        destroy = other.destroy;
    }
    return *this;
}

BuiltObject::~BuiltObject()
{
    if (object != nullptr)
    {
        destroy(object);
    }
}

void BuiltObject::throwNotOfExpectedType(const std::string& label,
                                         CombinerVariables::TypesOfCombinersAndInterfaces expected) const
{
    throw std::string("The variable ") + label + " holds an object of type " +
        CombinerVariables::typeOfCombinersAndInterfacesToString(type) + ", but one of type " +
        CombinerVariables::typeOfCombinersAndInterfacesToString(expected) + " is needed.";
}

BuiltChildren::~BuiltChildren()
{
    // Labels a and b with two objects each go as b1, b0, a1, a0. The pop_back loop is needed
    // because a vector leaves its own destruction order open.
    for (auto entry = childrenByLabel.rbegin(); entry != childrenByLabel.rend(); ++entry)
    {
        std::vector<BuiltObject>& children = entry->second;
        while (!children.empty())
        {
            children.pop_back();
        }
    }
}

void BuiltChildren::addLabel(const std::string& label)
{
    childrenByLabel[label];
}

void BuiltChildren::add(const std::string& label, BuiltObject child)
{
    childrenByLabel[label].push_back(std::move(child));
}

const std::vector<BuiltObject>* BuiltChildren::find(const std::string& label) const
{
    const auto entry = childrenByLabel.find(label);
    return entry == childrenByLabel.end() ? nullptr : &entry->second;
}

} // namespace Kavrino
