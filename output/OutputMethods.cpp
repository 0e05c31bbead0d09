#include "output/OutputMethods.h"

namespace Kavrino
{

OutputMethodList OutputMethods::forConstructorsCheckAndCopySingleOutputMethodTypes(
    const std::vector<OutputMethodType*>& constitutingOutputMethodTypes)
{
    OutputMethodList copies;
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

void OutputMethods::update()
{
    for (const std::unique_ptr<OutputMethodType>& method : constitutingOutputMethodTypes)
    {
        method->update(constitutingOutputMethodTypes);
    }
}

void OutputMethods::writeOutputLineIfScheduled()
{
    for (const std::unique_ptr<OutputMethodType>& method : constitutingOutputMethodTypes)
    {
        method->writeOutputLineIfScheduled(constitutingOutputMethodTypes);
    }
}

void OutputMethods::forcedWriteOutputLine() const
{
    for (const std::unique_ptr<OutputMethodType>& method : constitutingOutputMethodTypes)
    {
        method->forcedWriteOutputLine(constitutingOutputMethodTypes);
    }
}

void OutputMethods::finaliseOutput() const
{
    for (const std::unique_ptr<OutputMethodType>& method : constitutingOutputMethodTypes)
    {
        method->finaliseOutput(constitutingOutputMethodTypes);
    }
}

ConstructionVariables OutputMethods::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::OutputMethods;
    result.realisationType = "";
    std::vector<ConstructionVariables>& records = result.labelledObjects["constitutingOutputMethodTypes"];
    records.reserve(constitutingOutputMethodTypes.size());
    for (const std::unique_ptr<OutputMethodType>& method : constitutingOutputMethodTypes)
    {
        records.push_back(method->createConstructionVariables());
    }
    return result;
}

} // namespace Kavrino
