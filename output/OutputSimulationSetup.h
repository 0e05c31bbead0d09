#pragma once

#include <ctime>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "output/OutputMethodType.h"

namespace Kavrino
{

// The report of the set-up: identification lines, then for each listed interface the realisation
// the built simulation uses and its parameters. It is written once, when the output methods are
// initialised, from the records the live model objects give at that moment; afterwards it is left
// alone. Its schedule is fixed (no line each time step, every 444.4 s a line that writes nothing).
class OutputSimulationSetup : public OutputMethodType
{
public:
    // Which of the overall methods' three gradient calculators a section reports.
    enum class TypesOfUseForCalcGradient
    {
        bedSlopeUse = 0,
        waterEnergySlopeUse = 1,
        sedimentEnergySlopeUse = 2
    };

    struct CompilationDate
    {
        int year;
        // "Jan" to "Dec".
        std::string month;
        int day;
    };

    // Takes the compilation date from this build. REQUIRES: overallParameters is not null; the
    // other three model pointers must be set for the interfaces listed.
    OutputSimulationSetup(const std::vector<CombinerVariables::TypesOfCombinersAndInterfaces>& setupPropertiesForOutput,
                          bool printSimulationID,
                          const std::string& simulationID,
                          bool printSimulationName,
                          const std::string& simulationName,
                          bool printStartingTime,
                          bool printModelVersion,
                          std::string path,
                          std::vector<std::string> outputFiles,
                          int precisionForOutput,
                          const OverallParameters* overallParameters,
                          const OverallMethods* overallMethods,
                          const RiverSystemProperties* riverSystemProperties,
                          const RiverSystemMethods* riverSystemMethods);
    // With the given compilation date, which the report states.
    OutputSimulationSetup(const std::vector<CombinerVariables::TypesOfCombinersAndInterfaces>& setupPropertiesForOutput,
                          bool printSimulationID,
                          const std::string& simulationID,
                          bool printSimulationName,
                          const std::string& simulationName,
                          bool printStartingTime,
                          bool printModelVersion,
                          int compilationYear,
                          const std::string& compilationMonth,
                          int compilationDay,
                          std::string path,
                          std::vector<std::string> outputFiles,
                          int precisionForOutput,
                          const OverallParameters* overallParameters,
                          const OverallMethods* overallMethods,
                          const RiverSystemProperties* riverSystemProperties,
                          const RiverSystemMethods* riverSystemMethods);
    ~OutputSimulationSetup() override;

    // The caller owns the copy; it states the same compilation date.
    OutputMethodType* createOutputMethodTypePointerCopy() const override;
    // The six common keys, then labelledStrings "setupPropertiesForOutput" (interface texts),
    // "simulationID", "simulationName", "compilationMonth"; labelledBools "printSimulationID",
    // "printSimulationName", "printStartingTime", "printModelVersion"; labelledInts "compilationYear",
    // "compilationDay".
    ConstructionVariables createConstructionVariables() const override;
    // Read after the six settings, of which only path, outputFiles and precisionForOutput are used:
    // "setupPropertiesForOutput", "printSimulationID", "simulationID" (only when printed),
    // "printSimulationName", "simulationName" (only when printed), "printStartingTime",
    // "printModelVersion". The compilation date is written, never read.
    static const DescribedRealisation<OutputMethodType>& description();
    // Writes the whole report, truncating the file first; a run that starts later than 0 s appends
    // it to a report that exists already, after the line "--- Continued run from elapsed seconds "
    // + start + " ---" (start in the report's number format) and an empty line before it. Throws
    // "For OutputSimulationSetup exactly one (no more, no less) output file name is needed." before
    // touching any file, and
    // "Following output file cannot be opened for writing:\n" + file + "\n" when the report cannot
    // be written. A block that fails leaves the report up to the failure in the file.
    void initialiseOutput(const OutputMethodList& outputMethods) override;
    void update(const OutputMethodList& outputMethods) override;
    void forcedWriteOutputLine(const OutputMethodList& outputMethods) override;
    void finaliseOutput(const OutputMethodList& outputMethods) override;

    std::string boolToString(bool value) const;

    // The block writers: lines at the given depth of tabs into a stream whose number format is set.
    // Those without a record fetch it from the model; those with one throw "Not matching type of
    // interface. (OutputSimulationSetup::<writer>)" for a record of another interface, and
    // "<realisation> is not treated in OutputSimulationSetup." for a realisation they do not know.
    void addStrataSortingToFileStream(std::ostream& stream, int depth) const;
    void addCalcGradientToFileStream(std::ostream& stream, TypesOfUseForCalcGradient use, int depth) const;
    void addFlowResistanceToFileStream(std::ostream& stream, int depth) const;
    void addCalcBedloadCapacityToFileStream(std::ostream& stream, int depth) const;
    void addCalcTauToFileStream(std::ostream& stream, int depth) const;
    void addCalcActiveWidthToFileStream(std::ostream& stream, int depth) const;

    void addStrataSortingToFileStream(std::ostream& stream, const ConstructionVariables& record, int depth) const;
    void addCalcGradientToFileStream(std::ostream& stream, const ConstructionVariables& record, int depth) const;
    void addFlowResistanceToFileStream(std::ostream& stream, const ConstructionVariables& record, int depth) const;
    void addCalcBedloadCapacityToFileStream(std::ostream& stream, const ConstructionVariables& record, int depth) const;
    void addCalcHidingFactorsToFileStream(std::ostream& stream, const ConstructionVariables& record, int depth) const;
    void addCalcThresholdForInitiationOfBedloadMotionToFileStream(std::ostream& stream,
                                                                  const ConstructionVariables& record,
                                                                  int depth) const;
    void addCalcTauToFileStream(std::ostream& stream, const ConstructionVariables& record, int depth) const;
    void addCalcActiveWidthToFileStream(std::ostream& stream, const ConstructionVariables& record, int depth) const;

    // The compiler's date text ("Mar  5 2021", a day below 10 padded with a blank) read as a date.
    static CompilationDate compilationDateFromText(std::string dateText);
    // "2021-Mar-5 8:9": year, month abbreviation, day, hour and minute without leading zeros.
    static std::string startingTimeText(const std::tm& localTime);
    static std::tm currentLocalTime();

    std::vector<CombinerVariables::TypesOfCombinersAndInterfaces> setupPropertiesForOutput;
    bool printSimulationID;
    std::string simulationID;
    bool printSimulationName;
    std::string simulationName;
    bool printStartingTime;
    bool printModelVersion;
    int compilationYear;
    std::string compilationMonth;
    int compilationDay;
    // The clock of the start line, currentLocalTime unless replaced (a test's fixed time). A copy
    // reads the real clock again.
    std::function<std::tm()> localTimeOfWriting;

private:
    void addBlockToFileStream(std::ostream& stream, CombinerVariables::TypesOfCombinersAndInterfaces entry) const;
};

} // namespace Kavrino
