#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CombinerVariables.h"

namespace Kavrino
{

// BuiltAs<T>::type is the record type (interfaceOrCombinerType) whose builder returns a T: every
// buildable class is named like its record type. fromOtherType converts an object built for
// another record type that is also a T; null where there is none.
template <typename T>
struct BuiltAs;

#define KAVRINO_BUILT_AS(Class)                                                                                  \
    class Class;                                                                                                 \
    template <>                                                                                                  \
    struct BuiltAs<Class>                                                                                        \
    {                                                                                                            \
        static constexpr CombinerVariables::TypesOfCombinersAndInterfaces type =                                 \
            CombinerVariables::TypesOfCombinersAndInterfaces::Class;                                             \
        static Class* fromOtherType(CombinerVariables::TypesOfCombinersAndInterfaces, void*) { return nullptr; } \
    };

KAVRINO_BUILT_AS(OutputMethods)
KAVRINO_BUILT_AS(OutputMethodType)
KAVRINO_BUILT_AS(RiverSystemProperties)
KAVRINO_BUILT_AS(AdditionalRiverSystemProperties)
KAVRINO_BUILT_AS(AdditionalRiverSystemPropertyType)
KAVRINO_BUILT_AS(RegularRiverSystemProperties)
KAVRINO_BUILT_AS(RiverReachProperties)
KAVRINO_BUILT_AS(AdditionalRiverReachProperties)
KAVRINO_BUILT_AS(AdditionalRiverReachPropertyType)
KAVRINO_BUILT_AS(RegularRiverReachProperties)
KAVRINO_BUILT_AS(Grains)
KAVRINO_BUILT_AS(GrainType)
KAVRINO_BUILT_AS(GeometricalChannelBehaviour)
KAVRINO_BUILT_AS(ChannelGeometry)
KAVRINO_BUILT_AS(StrataSorting)
KAVRINO_BUILT_AS(SillProperties)
KAVRINO_BUILT_AS(OverallMethods)
KAVRINO_BUILT_AS(CalcGradient)
KAVRINO_BUILT_AS(FlowResistance)
KAVRINO_BUILT_AS(RiverSystemMethods)
KAVRINO_BUILT_AS(AdditionalRiverSystemMethods)
KAVRINO_BUILT_AS(AdditionalRiverSystemMethodType)
KAVRINO_BUILT_AS(RegularRiverSystemMethods)
KAVRINO_BUILT_AS(FlowMethods)
KAVRINO_BUILT_AS(SedimentFlowMethods)
KAVRINO_BUILT_AS(SedimentFlowTypeMethods)
KAVRINO_BUILT_AS(CalcBedloadCapacity)
KAVRINO_BUILT_AS(ChangeRateModifiers)
KAVRINO_BUILT_AS(ChangeRateModifiersForSingleFlowMethod)
KAVRINO_BUILT_AS(ChangeRateModifiersType)
KAVRINO_BUILT_AS(RiverReachMethods)
KAVRINO_BUILT_AS(AdditionalRiverReachMethods)
KAVRINO_BUILT_AS(AdditionalRiverReachMethodType)
KAVRINO_BUILT_AS(RegularRiverReachMethods)
KAVRINO_BUILT_AS(CalcTau)
KAVRINO_BUILT_AS(CalcBedloadVelocity)
KAVRINO_BUILT_AS(EstimateThicknessOfMovingSedimentLayer)
KAVRINO_BUILT_AS(CalcActiveWidth)
KAVRINO_BUILT_AS(CalcThresholdForInitiationOfBedloadMotion)
KAVRINO_BUILT_AS(CalcHidingFactors)
KAVRINO_BUILT_AS(TimeSeriesEntry)
KAVRINO_BUILT_AS(TimeSeries)

#undef KAVRINO_BUILT_AS

class FlowTypeMethods;
// Records of type SedimentFlowMethods build a flow type as well.
template <>
struct BuiltAs<FlowTypeMethods>
{
    static constexpr CombinerVariables::TypesOfCombinersAndInterfaces type =
        CombinerVariables::TypesOfCombinersAndInterfaces::FlowTypeMethods;
    static FlowTypeMethods* fromOtherType(CombinerVariables::TypesOfCombinersAndInterfaces otherType, void* object);
};

// Deletes an object held as the T its record type stands for; T must be complete here.
template <typename T>
void deleteBuiltObject(void* object)
{
    delete static_cast<T*>(object);
}

// An object built from a record, owned, together with the type of that record, which tells what the
// untyped object is and how it is deleted. Move-only; deletes its object when it goes.
class BuiltObject
{
public:
    // Holds nothing.
    BuiltObject() = default;
    // Takes over an object of the class its record type names (see BuiltAs).
    template <typename T>
    static BuiltObject of(std::unique_ptr<T> object)
    {
        return BuiltObject(BuiltAs<T>::type, object.release(), &deleteBuiltObject<T>);
    }

    BuiltObject(BuiltObject&& other) noexcept;
    BuiltObject& operator=(BuiltObject&& other) noexcept;
    BuiltObject(const BuiltObject&) = delete;
    BuiltObject& operator=(const BuiltObject&) = delete;
    ~BuiltObject();

    CombinerVariables::TypesOfCombinersAndInterfaces getType() const { return type; }
    bool empty() const { return object == nullptr; }

    // The object as a T, or null when its record type builds no T.
    template <typename T>
    T* as() const
    {
        if (type == BuiltAs<T>::type)
        {
            return static_cast<T*>(object);
        }
        return BuiltAs<T>::fromOtherType(type, object);
    }

    // The object as a T; `label` is what it was built under. A record of another interface under a
    // label (a damaged or crafted file) throws a message naming the label and the T needed.
    template <typename T>
    T* checkedAs(const std::string& label) const
    {
        T* result = as<T>();
        if (result == nullptr)
        {
            throwNotOfExpectedType(label, BuiltAs<T>::type);
        }
        return result;
    }

    // The object as checkedAs gives it, for an interface whose objects are built from records of its
    // own type only (no BuiltAs<T>::fromOtherType conversion).
    void* checkedObjectOf(const std::string& label, CombinerVariables::TypesOfCombinersAndInterfaces expected) const
    {
        if (type != expected)
        {
            throwNotOfExpectedType(label, expected);
        }
        return object;
    }

    // As checkedAs; the caller owns the result and this handle is left empty.
    template <typename T>
    std::unique_ptr<T> release(const std::string& label)
    {
        std::unique_ptr<T> result(checkedAs<T>(label));
        object = nullptr;
        return result;
    }

private:
    BuiltObject(CombinerVariables::TypesOfCombinersAndInterfaces type, void* object, void (*destroy)(void*))
        : type(type), object(object), destroy(destroy)
    {
    }

    [[noreturn]] void throwNotOfExpectedType(const std::string& label,
                                             CombinerVariables::TypesOfCombinersAndInterfaces expected) const;

    CombinerVariables::TypesOfCombinersAndInterfaces type = CombinerVariables::TypesOfCombinersAndInterfaces::Kavrino;
    void* object = nullptr;
    void (*destroy)(void*) = nullptr;
};

// The objects built from the nested records of one record: one entry per label of its
// labelledObjects (also for an empty list), each holding the objects in the order of the records.
// Owns them and releases them labels in descending order, each list from its last object to its
// first; builders only read it.
class BuiltChildren
{
public:
    BuiltChildren() = default;
    BuiltChildren(BuiltChildren&&) = default;
    BuiltChildren& operator=(BuiltChildren&&) = delete;
    ~BuiltChildren();

    // Makes sure the label has an entry, possibly empty.
    void addLabel(const std::string& label);
    void add(const std::string& label, BuiltObject child);

    // Null when the label has no entry.
    const std::vector<BuiltObject>* find(const std::string& label) const;

private:
    std::map<std::string, std::vector<BuiltObject>> childrenByLabel;
};

} // namespace Kavrino
