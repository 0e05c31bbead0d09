/*
 * Owns the output methods of a run and forwards the engine's calls to them in list order. The
 * constructors copy each method polymorphically through createOutputMethodTypePointerCopy, so a
 * container never shares a method with its source. Initialisation stops at the first error, while
 * update, writing and finalising go through callEveryMethod, which holds an error back until every
 * method has had its turn.
 */
#include "output/OutputMethods.h"

#include <exception>

namespace Kavrino
{

OutputMethodList OutputMethods::forConstructorsCheckAndCopySingleOutputMethodTypes(
    const std::vector<OutputMethodType*>& constitutingOutputMethodTypes)
{
    OutputMethodList copies;
    // With the room reserved, emplace_back need not grow the vector, a step that could fail while
    // the new copy is still a raw pointer without an owner.
    copies.reserve(constitutingOutputMethodTypes.size());
    for (const OutputMethodType* method : constitutingOutputMethodTypes)
    {
        copies.emplace_back(method->createOutputMethodTypePointerCopy());
    }
    return copies;
}

OutputMethods::OutputMethods(const std::vector<OutputMethodType*>& constitutingOutputMethodTypes)
    : constitutingOutputMethodTypes(forConstructorsCheckAndCopySingleOutputMethodTypes(constitutingOutputMethodTypes))
{
}

// The copied methods are freshly constructed, so their schedules and running state do not carry
// over from the other container.
OutputMethods::OutputMethods(const OutputMethods& other)
{
    constitutingOutputMethodTypes.reserve(other.constitutingOutputMethodTypes.size());
    for (const std::unique_ptr<OutputMethodType>& method : other.constitutingOutputMethodTypes)
    {
        constitutingOutputMethodTypes.emplace_back(method->createOutputMethodTypePointerCopy());
    }
}

OutputMethods::~OutputMethods()
{
    // Popping one by one fixes the order of destruction, which the vector's own destructor does
    // not guarantee.
    while (!constitutingOutputMethodTypes.empty())
    {
        constitutingOutputMethodTypes.pop_back();
    }
}

void OutputMethods::initialiseOutput() const
{
    for (const std::unique_ptr<OutputMethodType>& method : constitutingOutputMethodTypes)
    {
        method->initialiseOutput(constitutingOutputMethodTypes);
    }
}

template <typename Call>
void OutputMethods::callEveryMethod(Call call) const
{
    std::exception_ptr firstFailure;
    for (const std::unique_ptr<OutputMethodType>& method : constitutingOutputMethodTypes)
    {
        try
        {
            call(*method);
        }
        catch (...)
        {
            // Only the first failure is kept; later ones are dropped. An exception_ptr holds
            // whatever was thrown, including the plain strings the output methods throw, with its
            // type intact.
            if (!firstFailure)
            {
                firstFailure = std::current_exception();
            }
        }
    }
    // Comes after the loop, so the caller learns of a failure only once the last method has been
    // called.
    if (firstFailure)
    {
        std::rethrow_exception(firstFailure);
    }
}

void OutputMethods::update()
{
    callEveryMethod([this](OutputMethodType& method) { method.update(constitutingOutputMethodTypes); });
}

void OutputMethods::writeOutputLineIfScheduled()
{
    callEveryMethod([this](OutputMethodType& method) { method.writeOutputLineIfScheduled(constitutingOutputMethodTypes); });
}

void OutputMethods::forcedWriteOutputLine() const
{
    callEveryMethod([this](OutputMethodType& method) { method.forcedWriteOutputLine(constitutingOutputMethodTypes); });
}

void OutputMethods::finaliseOutput() const
{
    callEveryMethod([this](OutputMethodType& method) { method.finaliseOutput(constitutingOutputMethodTypes); });
}

ConstructionVariables OutputMethods::createConstructionVariables() const
{
    return createConstructionVariables(constitutingOutputMethodTypes);
}

ConstructionVariables OutputMethods::createConstructionVariables(const OutputMethodList& outputMethods)
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::OutputMethods;
    result.realisationType = "";
    // Taken by reference, so the loop fills the list inside the result directly.
    std::vector<ConstructionVariables>& records = result.labelledObjects["constitutingOutputMethodTypes"];
    records.reserve(outputMethods.size());
    for (const std::unique_ptr<OutputMethodType>& method : outputMethods)
    {
        records.push_back(method->createConstructionVariables());
    }
    return result;
}

} // namespace Kavrino
