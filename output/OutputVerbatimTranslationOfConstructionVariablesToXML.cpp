#include "output/OutputVerbatimTranslationOfConstructionVariablesToXML.h"

#include <charconv>
#include <cstddef>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <limits>
#include <locale>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include <pugixml.hpp>

#include "engine/OverallMethods.h"
#include "engine/RiverSystemMethods.h"
#include "output/OutputMethods.h"
#include "state/OverallParameters.h"
#include "state/RiverSystemProperties.h"

namespace Kavrino
{

namespace
{

constexpr int maximumNumberOfFileIDDigits = 100;

using MemberKinds = ConstructionVariables::ConstructionVariableTypes;

std::string cannotBeOpenedForWriting(const std::string& file)
{
    return "Following output file cannot be opened for writing:\n" + file + "\n";
}

// Writes the texts of one record tree. The number buffer is shared by the whole tree, so a
// snapshot does not allocate per value.
class RecordWriter
{
public:
    explicit RecordWriter(int precision) : precision(precision) {}

    void appendRecord(pugi::xml_node parent, const ConstructionVariables& record, const char* elementName)
    {
        pugi::xml_node element = parent.append_child(elementName);
        appendText(element, MemberKinds::interfaceOrCombinerType,
                   CombinerVariables::typeOfCombinersAndInterfacesToString(record.interfaceOrCombinerType));
        appendText(element, MemberKinds::realisationType, record.realisationType);
        appendSection(element, MemberKinds::labelledDoubles, record.labelledDoubles, "DoubleVectorItem",
                      [this](pugi::xml_node item, double value) { item.text().set(doubleText(value)); });
        appendSection(element, MemberKinds::labelledInts, record.labelledInts, "IntVectorItem",
                      [this](pugi::xml_node item, int value) { item.text().set(intText(value)); });
        appendSection(element, MemberKinds::labelledBools, record.labelledBools, "BoolVectorItem",
                      [](pugi::xml_node item, bool value) { item.text().set(value ? "true" : "false"); });
        appendSection(element, MemberKinds::labelledObjects, record.labelledObjects, nullptr,
                      [this](pugi::xml_node label, const ConstructionVariables& nested) {
                          appendRecord(label, nested, "ObjectVectorItem");
                      });
        appendSection(element, MemberKinds::labelledStrings, record.labelledStrings, "StringVectorItem",
                      [](pugi::xml_node item, const std::string& value) { item.text().set(value.c_str()); });
    }

private:
    static const char* memberName(MemberKinds kind)
    {
        // Built on first use, like every other table of texts.
        static const std::vector<std::string> names = [] {
            std::vector<std::string> texts;
            for (MemberKinds member : {MemberKinds::interfaceOrCombinerType, MemberKinds::realisationType,
                                       MemberKinds::labelledDoubles, MemberKinds::labelledInts,
                                       MemberKinds::labelledBools, MemberKinds::labelledObjects,
                                       MemberKinds::labelledStrings})
            {
                texts.push_back(ConstructionVariables::constructionVariableTypeToString(member));
            }
            return texts;
        }();
        return names[static_cast<std::size_t>(kind)].c_str();
    }

    // text().set gives the element a text child even when the text is empty, so it is written as
    // an opening and a closing tag rather than as an empty element.
    static void appendText(pugi::xml_node element, MemberKinds kind, const std::string& text)
    {
        element.append_child(memberName(kind)).text().set(text.c_str());
    }

    // One label element per entry in map order, one item per value in list order. Without an item
    // name, `append` receives the label element itself (nested records name their own elements).
    template <typename Value, typename Append>
    static void appendSection(pugi::xml_node element, MemberKinds kind,
                              const std::map<std::string, std::vector<Value>>& entries, const char* itemName,
                              Append append)
    {
        pugi::xml_node section = element.append_child(memberName(kind));
        for (const auto& [label, values] : entries)
        {
            pugi::xml_node labelElement = section.append_child(label.c_str());
            for (const Value& value : values)
            {
                append(itemName ? labelElement.append_child(itemName) : labelElement, value);
            }
        }
    }

    // Scientific notation as the standard streams write it (to_chars is specified as printf's "%.*e"
    // in the classic locale), without building a stream per value.
    const char* doubleText(double value)
    {
        if (value != value)
        {
            return "NaN";
        }
        if (std::isinf(value))
        {
            // The format has no text for an infinity; the largest finite value keeps its sign when read back.
            value = std::copysign(std::numeric_limits<double>::max(), value);
        }
        // Digits, sign, point, "e", the exponent's sign and three digits, and the terminator.
        const std::size_t needed = static_cast<std::size_t>(precision > 0 ? precision : 6) + 16;
        if (buffer.size() < needed)
        {
            buffer.resize(needed);
        }
        const std::to_chars_result written = std::to_chars(buffer.data(), buffer.data() + buffer.size() - 1, value,
                                                           std::chars_format::scientific, precision);
        *written.ptr = '\0';
        return buffer.data();
    }

    const char* intText(int value)
    {
        if (buffer.size() < 16)
        {
            buffer.resize(16);
        }
        *std::to_chars(buffer.data(), buffer.data() + buffer.size() - 1, value).ptr = '\0';
        return buffer.data();
    }

    const int precision;
    std::vector<char> buffer;
};

// Moved, not copied: the river system's record is the bulk of a snapshot.
std::vector<ConstructionVariables> oneRecord(ConstructionVariables&& record)
{
    std::vector<ConstructionVariables> list;
    list.push_back(std::move(record));
    return list;
}

// The folder that a file goes into; a bare file name lies in the working folder.
bool folderOfFileExists(const std::string& file)
{
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (folder.empty())
    {
        folder = ".";
    }
    std::error_code ignored;
    return std::filesystem::is_directory(folder, ignored);
}

// Hands the document's bytes to a file and remembers whether every write took them all.
class CheckedFileWriter : public pugi::xml_writer
{
public:
    explicit CheckedFileWriter(std::FILE* file) : file(file) {}

    void write(const void* data, std::size_t size) override
    {
        if (!failed && std::fwrite(data, 1, size, file) != size)
        {
            failed = true;
        }
    }

    bool allWritten() const { return !failed; }

private:
    std::FILE* file;
    bool failed = false;
};

// The document in the snapshot format, written, flushed and closed with every step checked: a
// full disk may show at any of them, the close included, and a truncated file must not count as saved.
bool saveDocument(const pugi::xml_document& document, const std::string& file)
{
    struct CloseUnchecked
    {
        void operator()(std::FILE* stream) const { std::fclose(stream); }
    };
    // Closed unchecked only when the document's writing throws; otherwise below, checked.
    std::unique_ptr<std::FILE, CloseUnchecked> stream(std::fopen(file.c_str(), "wb"));
    if (!stream)
    {
        return false;
    }
    CheckedFileWriter writer(stream.get());
    document.save(writer, "\t", pugi::format_indent, pugi::encoding_auto);
    const bool written = writer.allWritten() && std::fflush(stream.get()) == 0 && std::ferror(stream.get()) == 0;
    return std::fclose(stream.release()) == 0 && written;
}

// Saves to a temporary file beside the target and renames it over the target, so the target is
// either the earlier file or the complete new one. Returns false when either step fails; the
// temporary file is then removed.
bool saveReplacingAtOnce(const pugi::xml_document& document, const std::string& file)
{
    const std::string temporaryFile = file + ".tmp";
    if (saveDocument(document, temporaryFile) && std::rename(temporaryFile.c_str(), file.c_str()) == 0)
    {
        return true;
    }
    std::remove(temporaryFile.c_str());
    return false;
}

} // namespace

OutputVerbatimTranslationOfConstructionVariablesToXML::OutputVerbatimTranslationOfConstructionVariablesToXML(
    bool overwriteFiles,
    int fileID,
    int numberOfFileIDDigits,
    OutputMethodSettings outputMethodSettings,
    const OverallParameters* overallParameters,
    const OverallMethods* overallMethods,
    const RiverSystemProperties* riverSystemProperties,
    const RiverSystemMethods* riverSystemMethods)
    : OutputMethodType(std::move(outputMethodSettings), overallParameters, overallMethods, riverSystemProperties,
                       riverSystemMethods),
      overwriteFiles(overwriteFiles),
      numberOfFileIDDigits(numberOfFileIDDigits),
      fileID(fileID),
      fileEnding(".xml")
{
    typeOfOutputMethod = CombinerVariables::TypesOfOutputMethod::OutputVerbatimTranslationOfConstructionVariablesToXML;
    fileIDStream.imbue(std::locale::classic());
    fileIDStream.fill('0');
    try
    {
        fileName = singleOutputFileName(this->path, this->outputFiles,
                                        "OutputVerbatimTranslationOfConstructionVariablesToXML");
    }
    catch (const std::string& message)
    {
        // Told on standard error as well.
        std::cerr << message << '\n';
        throw;
    }
    // The number is padded in a stack buffer as wide as the digits asked for.
    if (this->numberOfFileIDDigits > maximumNumberOfFileIDDigits)
    {
        throw "For OutputVerbatimTranslationOfConstructionVariablesToXML the number of file ID digits cannot exceed " +
            std::to_string(maximumNumberOfFileIDDigits) + ".";
    }
    if (!overwriteFiles)
    {
        fileNameWithoutEnding = numberedFileNameStem(fileName);
        fileName = numberedFileName();
    }
}

OutputVerbatimTranslationOfConstructionVariablesToXML::OutputVerbatimTranslationOfConstructionVariablesToXML(
    bool overwriteFiles,
    int numberOfFileIDDigits,
    OutputMethodSettings outputMethodSettings,
    const OverallParameters* overallParameters,
    const OverallMethods* overallMethods,
    const RiverSystemProperties* riverSystemProperties,
    const RiverSystemMethods* riverSystemMethods)
    : OutputVerbatimTranslationOfConstructionVariablesToXML(overwriteFiles, 0, numberOfFileIDDigits,
                                                            std::move(outputMethodSettings), overallParameters,
                                                            overallMethods, riverSystemProperties, riverSystemMethods)
{
}

OutputVerbatimTranslationOfConstructionVariablesToXML::~OutputVerbatimTranslationOfConstructionVariablesToXML() = default;

OutputMethodType* OutputVerbatimTranslationOfConstructionVariablesToXML::createOutputMethodTypePointerCopy() const
{
    return new OutputVerbatimTranslationOfConstructionVariablesToXML(
        overwriteFiles, fileID, numberOfFileIDDigits, outputMethodSettings(), overallParameters, overallMethods,
        riverSystemProperties, riverSystemMethods);
}

ConstructionVariables OutputVerbatimTranslationOfConstructionVariablesToXML::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record(recordedValues(outputInterval, {overwriteFiles, fileID, numberOfFileIDDigits}));
}

const DescribedRealisation<OutputMethodType>& OutputVerbatimTranslationOfConstructionVariablesToXML::description()
{
    static const DescribedRealisation<OutputMethodType> described{
        describedOutputMethod(CombinerVariables::TypesOfOutputMethod::OutputVerbatimTranslationOfConstructionVariablesToXML,
                              {flagParameter("overwriteFiles", ""), countParameter("fileID", "").optional(0),
                               countParameter("numberOfFileIDDigits", "")}),
        [](const ParameterValues& values) -> std::unique_ptr<OutputMethodType>
        {
            const BuiltModel model = builtModel(values);
            return std::make_unique<OutputVerbatimTranslationOfConstructionVariablesToXML>(
                values.flag("overwriteFiles"), values.count("fileID"), values.count("numberOfFileIDDigits"),
                settingsOf(values), model.overallParameters, model.overallMethods, model.riverSystemProperties,
                model.riverSystemMethods);
        }};
    return described;
}

void OutputVerbatimTranslationOfConstructionVariablesToXML::initialiseOutput(const OutputMethodList& outputMethods)
{
    // A run must not go on for hours and then lose every snapshot to a missing folder.
    if (!folderOfFileExists(fileName))
    {
        throw cannotBeOpenedForWriting(fileName);
    }
    if (!overwriteFiles)
    {
        writeOutputXML(outputMethods);
    }
}

void OutputVerbatimTranslationOfConstructionVariablesToXML::update(const OutputMethodList&)
{
}

void OutputVerbatimTranslationOfConstructionVariablesToXML::writeOutputLineIfScheduled(
    const OutputMethodList& outputMethods)
{
    if (lineIsDueAfterThisStep())
    {
        writeOutputXML(outputMethods);
    }
}

void OutputVerbatimTranslationOfConstructionVariablesToXML::forcedWriteOutputLine(const OutputMethodList&)
{
}

void OutputVerbatimTranslationOfConstructionVariablesToXML::finaliseOutput(const OutputMethodList&)
{
}

void OutputVerbatimTranslationOfConstructionVariablesToXML::writeOutputXML(const OutputMethodList& outputMethods)
{
    if (!overwriteFiles)
    {
        // The number after the largest int does not exist.
        if (fileID == std::numeric_limits<int>::max())
        {
            throw "For OutputVerbatimTranslationOfConstructionVariablesToXML the file ID cannot exceed " +
                std::to_string(fileID - 1) + ".";
        }
        fileName = numberedFileName();
    }
    pugi::xml_document document;
    {
        // The record tree is only needed until the document holds its texts.
        const ConstructionVariables model = createConstructionVariablesForCompleteModel(
            overallParameters, overallMethods, riverSystemProperties, riverSystemMethods, outputMethods);
        pugi::xml_node root = document.append_child(CombinerVariables::getExternalStringCorrespondingToInternalString(
            CombinerVariables::typeOfUserInputReadersToString(
                CombinerVariables::TypesOfUserInputReaders::VerbatimTranslationFromXMLToConstructionVariables))
                                                        .c_str());
        appendChildNodeCorrespondingToConstructionVariables(root, model, "kavrino", precisionForOutput);
    }
    const bool saved = saveReplacingAtOnce(document, fileName);
    if (!overwriteFiles)
    {
        // Numbers are never reused within a run, also after a failed save.
        ++fileID;
    }
    if (!saved)
    {
        throw cannotBeOpenedForWriting(fileName);
    }
}

void OutputVerbatimTranslationOfConstructionVariablesToXML::appendChildNodeCorrespondingToConstructionVariables(
    pugi::xml_node& parent, const ConstructionVariables& record, std::string elementName, int precision)
{
    RecordWriter(precision).appendRecord(parent, record, elementName.c_str());
}

ConstructionVariables OutputVerbatimTranslationOfConstructionVariablesToXML::createConstructionVariablesForCompleteModel(
    const OverallParameters* overallParameters,
    const OverallMethods* overallMethods,
    const RiverSystemProperties* riverSystemProperties,
    const RiverSystemMethods* riverSystemMethods,
    const OutputMethodList& outputMethods)
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::Kavrino;
    result.realisationType = "";
    result.labelledObjects["overallParameters"] = oneRecord(overallParameters->createConstructionVariables());
    result.labelledObjects["overallMethods"] = oneRecord(overallMethods->createConstructionVariables());
    result.labelledObjects["riverSystemProperties"] = oneRecord(riverSystemProperties->createConstructionVariables());
    result.labelledObjects["riverSystemMethods"] = oneRecord(riverSystemMethods->createConstructionVariables());
    result.labelledObjects["outputMethods"] = oneRecord(OutputMethods::createConstructionVariables(outputMethods));
    return result;
}

std::string OutputVerbatimTranslationOfConstructionVariablesToXML::numberedFileNameStem(const std::string& fileName)
{
    // Dropping the ending of a name shorter than four characters eats into the folder; an even
    // shorter whole leaves nothing but the number.
    return fileName.substr(0, fileName.size() >= 4 ? fileName.size() - 4 : 0);
}

std::string OutputVerbatimTranslationOfConstructionVariablesToXML::numberedFileName()
{
    fileIDStream.str(std::string());
    fileIDStream.clear();
    fileIDStream << std::setw(numberOfFileIDDigits > 0 ? numberOfFileIDDigits : 0) << fileID;
    return fileNameWithoutEnding + fileIDStream.str() + fileEnding;
}

} // namespace Kavrino
