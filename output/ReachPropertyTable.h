#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "output/OutputMethodType.h"
#include "output/OutputTextFile.h"
#include "output/ReachPropertyColumns.h"

namespace Kavrino
{

class RegularRiverReachProperties;

// What both reach-property tables do alike: one file, the columns and the secondary interval, the
// data lines composed whole in one text builder in the table's layout, and the record's keys. The
// tables differ in their header, their layout and what they write at the end.
class ReachPropertyTable : public OutputMethodType
{
public:
    using Property = CombinerVariables::TypesOfRegularRiverReachProperties;

    ~ReachPropertyTable() override;

    // Sets the interval in force from the reference reach.
    void update(const OutputMethodList& outputMethods) override;
    void forcedWriteOutputLine(const OutputMethodList& outputMethods) override;

    // Text of Grains values in the text builder's number format.
    void appendGrainstoOStringStream(const Grains& grains);
    std::string printGrains(const Grains& grains);
    std::string printStrata(const std::vector<Grains>& strata);
    std::string printGrainsProperty(const RegularRiverReachProperties* cell, Property property);

    bool outputTimeStepLength;
    bool outputInitialValues;
    // path + the one file name.
    OutputTextFile outputFile;
    // Composes every line whole before it is written; its number format is set once.
    std::ostringstream textBuilder;
    ReachPropertyColumns columns;

protected:
    // The table of the given type, whose regular reaches are named regularReachPrefix + user cell ID
    // and whose lines follow the layout (which must outlive the table). Throws as the tables'
    // constructors say, naming the type's class.
    ReachPropertyTable(CombinerVariables::TypesOfOutputMethod type,
                       const char* regularReachPrefix,
                       const ReachPropertyColumns::LineLayout& layout,
                       OutputMethodSettings outputMethodSettings,
                       ReachPropertyTableSettings tableSettings,
                       const OverallParameters* overallParameters,
                       const OverallMethods* overallMethods,
                       const RiverSystemProperties* riverSystemProperties,
                       const RiverSystemMethods* riverSystemMethods);

    // The description of a table: the six settings, the properties and reaches, the two switches of a
    // line and the two of the margins, the parameters of the table's own layout, then the switch to
    // the secondary output interval and the four values that are read only when it is used (the
    // settings' placeholders otherwise).
    static RealisationDescription describedTable(CombinerVariables::TypesOfOutputMethod type,
                                                 std::vector<ParameterDescription> layoutParameters);
    static ReachPropertyTableSettings tableSettingsOf(const ParameterValues& values);
    // The record values of the table with those of its layout, in reading order: the six common keys
    // with the primary interval, the columns' keys, labelledBools "outputTimeStepLength" and
    // "outputInitialValues", the layout's keys, and the secondary interval's, written also when it
    // is not used.
    std::vector<RecordedValue> recordedTableValues(std::vector<RecordedValue> layoutValues) const;

    // The settings as constructed, from which a copy is built: the primary interval, not the one in
    // force (a copy made while the secondary interval holds would otherwise lose the configured
    // interval for good), and the reaches that the columns name.
    OutputMethodSettings constructedOutputMethodSettings() const;
    ReachPropertyTableSettings constructedTableSettings() const;

    // The text builder, emptied for the next text.
    std::ostringstream& emptyTextBuilder();
    // Begins the file with the header; a run that starts later than 0 s continues the file an
    // earlier run left with this header (OutputTextFile::beginTable), the table for reading by eye
    // with its closing bars.
    void beginFile(const std::string& header, bool closingBars);

private:
    const ReachPropertyColumns::LineLayout& layout;
};

} // namespace Kavrino
