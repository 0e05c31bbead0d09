#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

class HighestOrderStructuresPointers;

// A record written by hand, one call per map: TestRecord(type, "Realisation").doubles("a", {1.0}).
class TestRecord
{
public:
    explicit TestRecord(CombinerVariables::TypesOfCombinersAndInterfaces type, std::string realisationType = "");

    TestRecord& doubles(const std::string& label, std::vector<double> values);
    TestRecord& ints(const std::string& label, std::vector<int> values);
    TestRecord& bools(const std::string& label, std::vector<bool> values);
    TestRecord& strings(const std::string& label, std::vector<std::string> values);
    TestRecord& objects(const std::string& label, std::vector<ConstructionVariables> records);

    operator ConstructionVariables() const { return record; }

private:
    ConstructionVariables record;
};

// All of a record, nested records included, as text (numbers to 17 digits): equal texts, equal records.
std::string describeRecord(const ConstructionVariables& record);

// The record without the label, from whichever map holds it.
ConstructionVariables withoutLabel(ConstructionVariables record, const std::string& label);
// The record with the label's list emptied.
ConstructionVariables withEmptyLabel(ConstructionVariables record, const std::string& label);

// Where the written record differs from the given one in type, realisation text or the value of a
// label that both have, nested records compared alike; empty when every shared value came back.
std::vector<std::string> valuesNotCarriedOver(const ConstructionVariables& given, const ConstructionVariables& written);

// A required label of a realisation and the texts that building gives without it and with its list
// empty. The default whenEmpty is the range error of element [0] of a scalar or first child.
struct RequiredLabel
{
    std::string label;
    std::string whenMissing;
    std::string whenEmpty = "";
};

// The labels in the order given, each missing with "The variable <label> is needed for the construction
// of " + constructionOf, and empty with the range error.
std::vector<RequiredLabel> neededFor(const std::string& constructionOf, const std::vector<std::string>& labels);

// One complete record of a realisation (every value distinct, so that swapped values show), its
// required labels in the order they are read, and how it is built and written again.
struct RealisationCase
{
    std::string name;
    ConstructionVariables record;
    std::vector<RequiredLabel> requiredLabels;
    std::function<ConstructionVariables(const ConstructionVariables&)> buildAndWrite;
};

void PrintTo(const RealisationCase& realisationCase, std::ostream* stream);
std::string realisationCaseName(const RealisationCase& realisationCase);

// A record that building refuses and the text it is refused with; name is the test case name.
struct RefusedRecordCase
{
    const char* name;
    ConstructionVariables record;
    std::string message;
};

void PrintTo(const RefusedRecordCase& refusedRecordCase, std::ostream* stream);

// Pointers with only the overall methods set, for the strategies that bind to them: fixed-value doubles
// (every slope 0.01, flow resistance 0.1, bedload velocity 0.5), one set per test program.
const HighestOrderStructuresPointers& withOverallMethods();

// The checks of every realisation case:
// each required label dropped gives its text;
void expectEachMissingLabelReported(const RealisationCase& realisationCase);
// two dropped give the text of the one read first;
void expectFirstOfTwoMissingLabelsReported(const RealisationCase& realisationCase);
// each emptied gives the range error (or its whenEmpty);
void expectEmptyLabelsReported(const RealisationCase& realisationCase);
// built, written and built again, it gives the same record, which carries the given values.
void expectRecordRebuilt(const RealisationCase& realisationCase);

} // namespace Kavrino
