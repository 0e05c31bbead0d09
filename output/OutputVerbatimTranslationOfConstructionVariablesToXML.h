#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "foundation/ConstructionVariables.h"
#include "output/OutputMethodType.h"

namespace pugi
{
class xml_node;
}

namespace Kavrino
{

// XML snapshots of the whole model, as the tree of construction records from which a run can be
// continued (the snapshot reader reads them back as a set-up). Either every snapshot replaces one
// file, or every snapshot goes to a new file numbered by fileID. A snapshot is written when the
// run starts (numbered files only) and when the schedule says a line is due; never at the end of
// the run or on the error path.
//
// A snapshot is saved to a temporary file beside its target (the target's name + ".tmp") and renamed
// over the target, so an interrupted save leaves the earlier snapshot whole. A snapshot that cannot be written fails with
// "Following output file cannot be opened for writing:\n" + file + "\n".
class OutputVerbatimTranslationOfConstructionVariablesToXML : public OutputMethodType
{
public:
    // outputFiles must hold exactly one name. When numbering, its last four characters (the ending)
    // are replaced by the running number, at least numberOfFileIDDigits characters padded with '0',
    // and ".xml". More than 100 digits fail with "For OutputVerbatimTranslationOfConstructionVariablesToXML
    // the number of file ID digits cannot exceed 100."; a snapshot numbered with the largest int
    // fails with "... the file ID cannot exceed 2147483646." instead of being written.
    OutputVerbatimTranslationOfConstructionVariablesToXML(bool overwriteFiles,
                                                          int fileID,
                                                          int numberOfFileIDDigits,
                                                          OutputMethodSettings outputMethodSettings,
                                                          const OverallParameters* overallParameters,
                                                          const OverallMethods* overallMethods,
                                                          const RiverSystemProperties* riverSystemProperties,
                                                          const RiverSystemMethods* riverSystemMethods);
    // Numbering starts at 0.
    OutputVerbatimTranslationOfConstructionVariablesToXML(bool overwriteFiles,
                                                          int numberOfFileIDDigits,
                                                          OutputMethodSettings outputMethodSettings,
                                                          const OverallParameters* overallParameters,
                                                          const OverallMethods* overallMethods,
                                                          const RiverSystemProperties* riverSystemProperties,
                                                          const RiverSystemMethods* riverSystemMethods);
    ~OutputVerbatimTranslationOfConstructionVariablesToXML() override;

    // The copy's schedule starts afresh; its numbering continues at the current fileID.
    OutputMethodType* createOutputMethodTypePointerCopy() const override;
    // The six common keys and labelledInts "fileID", "numberOfFileIDDigits", labelledBools "overwriteFiles".
    ConstructionVariables createConstructionVariables() const override;
    // Read after the six settings: "overwriteFiles", "fileID" (numbering starts at 0 without it),
    // "numberOfFileIDDigits".
    static const DescribedRealisation<OutputMethodType>& description();
    // Fails unless the snapshot's folder exists; when numbering, writes the first snapshot.
    void initialiseOutput(const OutputMethodList& outputMethods) override;
    void update(const OutputMethodList& outputMethods) override;
    // The base's decision, with a snapshot as the line.
    void writeOutputLineIfScheduled(const OutputMethodList& outputMethods) override;
    // Nothing: no snapshot on the error path.
    void forcedWriteOutputLine(const OutputMethodList& outputMethods) override;
    // Nothing: no snapshot at the end of the run.
    void finaliseOutput(const OutputMethodList& outputMethods) override;

    // One snapshot now; `outputMethods` is the container's list, whose records go into it. When
    // numbering, fileID grows by 1 also when the save fails.
    void writeOutputXML(const OutputMethodList& outputMethods);

    // Appends to `parent` one record element named `elementName`: its seven member elements in
    // their fixed order, labels in map order, doubles in scientific notation with `precision`
    // digits after the decimal point ("NaN" for NaN; an infinity as the largest finite double of
    // its sign, so it reads back with its sign). Recursive for nested records.
    static void appendChildNodeCorrespondingToConstructionVariables(pugi::xml_node& parent,
                                                                    const ConstructionVariables& record,
                                                                    std::string elementName,
                                                                    int precision);
    // What the numbered files' names begin with: the file name less its last four characters (the
    // ending); a name shorter than that leaves nothing.
    static std::string numberedFileNameStem(const std::string& fileName);
    // The top-level record of a simulation, as a set-up reader produces it, from the current state.
    static ConstructionVariables createConstructionVariablesForCompleteModel(
        const OverallParameters* overallParameters,
        const OverallMethods* overallMethods,
        const RiverSystemProperties* riverSystemProperties,
        const RiverSystemMethods* riverSystemMethods,
        const OutputMethodList& outputMethods);

    // Folder and name of the file that the next snapshot is written to.
    std::string fileName;
    bool overwriteFiles;
    // Formats the running number of a file name.
    std::ostringstream fileIDStream;
    int numberOfFileIDDigits;
    // Numbering only: path and file name less their last four characters.
    std::string fileNameWithoutEnding;
    // Running number of the next numbered file.
    int fileID;
    std::string fileEnding;

private:
    std::string numberedFileName();
};

} // namespace Kavrino
