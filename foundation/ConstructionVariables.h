#pragma once

#include "foundation/CombinerVariables.h"

#include <map>
#include <string>
#include <vector>

namespace Kavrino
{

// The record every object is built from and writes itself into: the type of
// the described object, the name of its realisation and five label-keyed
// maps. A plain value; nested records are held by value and copied deeply.
class ConstructionVariables
{
public:
    // The seven fields; their texts are the field names, which also name the
    // elements of a record in its verbatim XML form.
    enum class ConstructionVariableTypes
    {
        interfaceOrCombinerType,
        realisationType,
        labelledDoubles,
        labelledInts,
        labelledBools,
        labelledObjects,
        labelledStrings
    };

    ConstructionVariables();
    ConstructionVariables(const ConstructionVariables& toCopy);
    ConstructionVariables(ConstructionVariables&& toMove) noexcept;
    virtual ~ConstructionVariables();

    ConstructionVariables& operator=(const ConstructionVariables& toCopy);
    ConstructionVariables& operator=(ConstructionVariables&& toMove) noexcept;

    // A list of one record, moved in: a braced list would copy it, nested records and all.
    static std::vector<ConstructionVariables> listOf(ConstructionVariables record);

    // Debugging aid: writes the record (without its nested records) to standard output.
    void printToCout() const;

    static std::string constructionVariableTypeToString(ConstructionVariableTypes constructionVariableType);
    static ConstructionVariableTypes stringToConstructionVariableType(const std::string& text);
    static std::map<std::string, ConstructionVariableTypes> createMapForConstructionVariableTypes();
    // Built on first use, read-only afterwards.
    static const std::map<std::string, ConstructionVariableTypes>& mapForConstructionVariableTypes();

    CombinerVariables::TypesOfCombinersAndInterfaces interfaceOrCombinerType;
    std::string realisationType;
    std::map<std::string, std::vector<double>> labelledDoubles;
    std::map<std::string, std::vector<int>> labelledInts;
    std::map<std::string, std::vector<bool>> labelledBools;
    std::map<std::string, std::vector<ConstructionVariables>> labelledObjects;
    std::map<std::string, std::vector<std::string>> labelledStrings;

private:
    void swap(ConstructionVariables& other) noexcept;
};

}
