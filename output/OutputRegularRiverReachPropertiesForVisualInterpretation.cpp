/*
 * Builds the header rows cell by cell so that each label, dash and separator falls into the same
 * tab column as the values below it. HeaderSizes computes how many cells a label must span,
 * HeaderRow appends the cells, and initialiseOutput walks through properties, reaches, layers,
 * grain types and diameters anew for each row. The value lines come from the base class with the
 * separators of visualLayout(), so layout, sizes and header walk have to be changed together.
 * finaliseOutput adds a last line where needed and a closing bar.
 */
#include "output/OutputRegularRiverReachPropertiesForVisualInterpretation.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <utility>

namespace Kavrino
{

namespace
{

using ValueKind = ReachPropertyColumns::ValueKind;

const ReachPropertyColumns::LineLayout& visualLayout()
{
    // The separators put their sign into a cell of its own between two tabs, and the header
    // therefore spends one cell on each sign as well. The last one closes the line with "||", like
    // the final cell of a row made by writeRow.
    static const ReachPropertyColumns::LineLayout layout{"\t|\t", "\t||\t", "\t|\t", "\t:\t", "\t*\t", "\t||\n"};
    return layout;
}

// One header row, cell by cell; cells are separated by one tab.
class HeaderRow
{
public:
    explicit HeaderRow(const char* label) : text(label) {}

    void cell(const std::string& content)
    {
        text += '\t';
        text += content;
    }
    void emptyCells(int count)
    {
        // The clamp is needed by centred(): a width of 0 asks for 0 + 0 - 1 = -1 cells, which the
        // cast would turn into a huge count.
        text.append(static_cast<std::size_t>(std::max(count, 0)), '\t');
    }
    void repeatedCells(const char* content, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            cell(content);
        }
    }
    // W/2 + W%2 - 1 empty cells, the label, W/2 empty cells: a span of 4 has it in its second cell.
    void centred(const std::string& label, int width)
    {
        emptyCells(width / 2 + width % 2 - 1);
        cell(label);
        emptyCells(width / 2);
    }

    // The row so far, starting with its label and without a line end, which writeRow adds.
    std::string text;
};

// The header's sizes, taken when it is written.
struct HeaderSizes
{
    int groups;
    int grainTypes;
    int layers;
    int fractions;

    // Each grain type takes its fractions and one "*" cell, less the "*" after the last type: 2
    // types of 3 fractions give 2 * (3 + 1) - 1 = 7 cells.
    int grainsWidth() const { return grainTypes * (fractions + 1) - 1; }
    // Layers are joined by ":" in the same way, so 2 layers of 2 types with 3 fractions take 2 * 2
    // * 4 - 1 = 15 cells, which is 7 + 1 + 7.
    int strataWidth() const { return layers * grainTypes * (fractions + 1) - 1; }
    int groupWidth(ValueKind kind) const
    {
        switch (kind)
        {
        case ValueKind::Grains:
            return grainsWidth();
        case ValueKind::Strata:
            return strataWidth();
        case ValueKind::Double:
            break;
        }
        return 1;
    }
    // The groups with the "|" cells between them: 3 reaches of width 7 give 3 * 7 + 3 - 1 = 23
    // cells.
    int blockWidth(ValueKind kind) const { return groups * groupWidth(kind) + groups - 1; }
};

// Selects what the shared lambdas of initialiseOutput put into a row, while the number of cells
// has to stay the same from row to row.
enum class HeaderRowKind
{
    ReachProperty,
    ReachID,
    StrataLayer,
    GrainType,
    GrainDiameter
};

} // namespace

OutputRegularRiverReachPropertiesForVisualInterpretation::OutputRegularRiverReachPropertiesForVisualInterpretation(
    OutputMethodSettings outputMethodSettings,
    ReachPropertyTableSettings tableSettings,
    int horizontalBarLength,
    const OverallParameters* overallParameters,
    const OverallMethods* overallMethods,
    const RiverSystemProperties* riverSystemProperties,
    const RiverSystemMethods* riverSystemMethods)
    : ReachPropertyTable(CombinerVariables::TypesOfOutputMethod::OutputRegularRiverReachPropertiesForVisualInterpretation,
                         "", visualLayout(), std::move(outputMethodSettings), std::move(tableSettings),
                         overallParameters, overallMethods, riverSystemProperties, riverSystemMethods),
      horizontalBarLength(horizontalBarLength)
{
}

OutputRegularRiverReachPropertiesForVisualInterpretation::~OutputRegularRiverReachPropertiesForVisualInterpretation() =
    default;

OutputMethodType* OutputRegularRiverReachPropertiesForVisualInterpretation::createOutputMethodTypePointerCopy() const
{
    // The primary interval, not the one in force, as for the plain table.
    return new OutputRegularRiverReachPropertiesForVisualInterpretation(
        constructedOutputMethodSettings(), constructedTableSettings(), horizontalBarLength, overallParameters,
        overallMethods, riverSystemProperties, riverSystemMethods);
}

ConstructionVariables OutputRegularRiverReachPropertiesForVisualInterpretation::createConstructionVariables() const
{
    // The one value of this layout, matched to the one parameter that description() adds to the
    // table's own.
    return description().description.record(recordedTableValues({horizontalBarLength}));
}

const DescribedRealisation<OutputMethodType>& OutputRegularRiverReachPropertiesForVisualInterpretation::description()
{
    static const DescribedRealisation<OutputMethodType> described{
        describedTable(CombinerVariables::TypesOfOutputMethod::OutputRegularRiverReachPropertiesForVisualInterpretation,
                       {countParameter("horizontalBarLength", "")}),
        [](const ParameterValues& values) -> std::unique_ptr<OutputMethodType>
        {
            const BuiltModel model = builtModel(values);
            return std::make_unique<OutputRegularRiverReachPropertiesForVisualInterpretation>(
                settingsOf(values), tableSettingsOf(values), values.count("horizontalBarLength"), model.overallParameters,
                model.overallMethods, model.riverSystemProperties, model.riverSystemMethods);
        }};
    return described;
}

void OutputRegularRiverReachPropertiesForVisualInterpretation::initialiseOutput(const OutputMethodList& outputMethods)
{
    const HeaderSizes sizes{static_cast<int>(columns.reachNamesForOutput.size()),
                            static_cast<int>(columns.treatedGrainTypes.size()),
                            columns.numberOfLayersOfFirstColumnGroup(), columns.numberOfFractionsOfFirstColumnGroup()};
    const std::vector<std::string> grainTypeTexts = columns.treatedGrainTypeTexts();
    // Unlike the plain table, the diameters are written in the number format of the data.
    std::vector<std::string> diameterTexts;
    for (double diameter : columns.fractionalGrainDiameters)
    {
        // textBuilder is shared, so it is emptied before each diameter and its text is copied out
        // before the next.
        emptyTextBuilder() << diameter;
        diameterTexts.push_back(textBuilder.str());
    }

    // A strata value is split by grain type and diameter too, so it calls for the two grain rows
    // even when no Grains property is chosen.
    const bool anyStrata = std::count(columns.valueKinds.begin(), columns.valueKinds.end(), ValueKind::Strata) > 0;
    const bool anyGrains = anyStrata || std::count(columns.valueKinds.begin(), columns.valueKinds.end(),
                                                   ValueKind::Grains) > 0;

    // The cells of one group of a Grains value (one layer of a strata value), grain type by grain type.
    const auto grainTypeCells = [&](HeaderRow& row, HeaderRowKind rowKind) {
        for (std::size_t type = 0; type < grainTypeTexts.size(); ++type)
        {
            if (type > 0)
            {
                row.cell("*");
            }
            if (rowKind == HeaderRowKind::GrainType)
            {
                row.centred(grainTypeTexts[type], sizes.fractions);
            }
            else
            {
                for (const std::string& diameter : diameterTexts)
                {
                    row.cell(diameter);
                }
            }
        }
    };
    const auto groupCells = [&](HeaderRow& row, HeaderRowKind rowKind, ValueKind kind, const std::string& name) {
        if (rowKind == HeaderRowKind::ReachID)
        {
            row.centred(name, sizes.groupWidth(kind));
        }
        else if (kind == ValueKind::Double)
        {
            row.cell("-");
        }
        else if (kind == ValueKind::Grains)
        {
            // The dashes also fill the places of the "*" cells: this row has no grain types to
            // part, only the width to keep.
            if (rowKind == HeaderRowKind::StrataLayer)
                row.repeatedCells("-", sizes.grainsWidth());
            else
                grainTypeCells(row, rowKind);
        }
        else
        {
            for (int layer = 0; layer < sizes.layers; ++layer)
            {
                if (layer > 0)
                {
                    row.cell(":");
                }
                if (rowKind == HeaderRowKind::StrataLayer)
                    row.centred(std::to_string(layer), sizes.grainsWidth());
                else
                    grainTypeCells(row, rowKind);
            }
        }
    };
    std::string header;
    const auto writeRow = [&](const char* label, HeaderRowKind rowKind) {
        HeaderRow row(label);
        if (outputTimeStepLength)
        {
            // Stand for the "|" and the time step length that the last header line has in front of
            // its "||"; without them the rows above would be shifted two cells to the left.
            row.emptyCells(2);
        }
        row.cell("||");
        for (std::size_t p = 0; p < columns.regularRiverReachPropertiesForOutput.size(); ++p)
        {
            const ValueKind kind = columns.valueKinds[p];
            if (rowKind == HeaderRowKind::ReachProperty)
            {
                row.centred(CombinerVariables::typeOfRegularRiverReachPropertiesToString(
                                columns.regularRiverReachPropertiesForOutput[p]),
                            sizes.blockWidth(kind));
            }
            else
            {
                for (std::size_t group = 0; group < columns.reachNamesForOutput.size(); ++group)
                {
                    if (group > 0)
                    {
                        row.cell("|");
                    }
                    groupCells(row, rowKind, kind, columns.reachNamesForOutput[group]);
                }
            }
            row.cell("||");
        }
        header += row.text;
        header += '\n';
    };

    writeRow("Reach Property", HeaderRowKind::ReachProperty);
    writeRow("Reach ID", HeaderRowKind::ReachID);
    if (anyStrata)
    {
        writeRow("Strata layer", HeaderRowKind::StrataLayer);
    }
    if (anyGrains)
    {
        writeRow("Grain type", HeaderRowKind::GrainType);
        writeRow("Grain diameter", HeaderRowKind::GrainDiameter);
    }
    // This line has captions for the leading columns only; the bar takes the place of headings
    // over the values.
    header += "Elapsed Seconds";
    if (outputTimeStepLength)
    {
        header += "\t|\tCurrent time step length [sec]";
    }
    header += "\t||\t" + bar() + "\n";

    // Passes true, as a finished file ends in a bar that a continued run has to drop before it
    // adds lines.
    beginFile(header, true);
    if (outputInitialValues)
    {
        forcedWriteOutputLine(outputMethods);
    }
}

void OutputRegularRiverReachPropertiesForVisualInterpretation::finaliseOutput(const OutputMethodList& outputMethods)
{
    // The bar closes the table also when the last line fails; the line's failure passes on afterwards.
    std::exception_ptr lineFailure;
    if (!writeLineEachTimeStep)
    {
        try
        {
            forcedWriteOutputLine(outputMethods);
        }
        catch (...)
        {
            // Keeps an exception of whatever type, strings included, for rethrowing below.
            lineFailure = std::current_exception();
        }
    }
    // The result is kept and not acted on at once, so that a stored failure of the line goes
    // first.
    const bool barWritten = outputFile.tryAppend(bar() + "\n");
    if (lineFailure)
    {
        std::rethrow_exception(lineFailure);
    }
    if (!barWritten)
    {
        outputFile.throwCannotBeWritten();
    }
}

std::string OutputRegularRiverReachPropertiesForVisualInterpretation::bar() const
{
    // The cast to an unsigned size would make a negative length enormous, hence the limit at 0.
    return std::string(static_cast<std::size_t>(std::max(horizontalBarLength, 0)), '=');
}

} // namespace Kavrino
