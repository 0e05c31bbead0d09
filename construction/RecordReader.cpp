/*
 * Looks up nested records and already built children by label, and words the error for a label
 * that is absent. Two failures are kept apart: an absent label throws a std::string, while a
 * present but empty list throws std::out_of_range where a first element is needed. The reads of
 * whole lists accept an empty one.
 */
#include "construction/RecordReader.h"

namespace Kavrino
{

namespace
{

// The reader stores its children as a reference, so the empty set must outlive every reader; a
// temporary would leave that reference dangling.
const BuiltChildren& noChildren()
{
    static const BuiltChildren none;
    return none;
}

} // namespace

MissingLabel MissingLabel::neededFor(std::string constructionOf)
{
    return MissingLabel(true, std::move(constructionOf));
}

MissingLabel MissingLabel::text(std::string wholeText)
{
    return MissingLabel(false, std::move(wholeText));
}

std::string MissingLabel::textFor(const std::string& label) const
{
    if (!composed)
    {
        return words;
    }
    // The words bring their own article and full stop: label "width" with neededFor("the cell.")
    // gives "The variable width is needed for the construction of the cell."
    return "The variable " + label + " is needed for the construction of " + words;
}

RecordReader::RecordReader(const ConstructionVariables& record, const BuiltChildren& children)
    : constructionVariables(record), children(children)
{
}

RecordReader::RecordReader(const ConstructionVariables& record) : RecordReader(record, noChildren()) {}

const std::vector<BuiltObject>& RecordReader::requiredChildren(const std::string& label, const MissingLabel& missing) const
{
    const std::vector<BuiltObject>* built = children.find(label);
    if (built == nullptr)
    {
        throw missing.textFor(label);
    }
    return *built;
}

void* RecordReader::requiredChildOf(const std::string& label, const MissingLabel& missing,
                                    CombinerVariables::TypesOfCombinersAndInterfaces expected) const
{
    const std::vector<BuiltObject>& built = requiredChildren(label, missing);
    if (built.empty())
    {
        // The check has to come before front(), which is undefined on an empty vector.
        throw std::out_of_range(rangeErrorOfVector);
    }
    return built.front().checkedObjectOf(label, expected);
}

// The result has one pointer per child in stored order, and an empty list gives an empty result
// instead of the range error.
std::vector<void*> RecordReader::requiredChildListOf(const std::string& label, const MissingLabel& missing,
                                                   CombinerVariables::TypesOfCombinersAndInterfaces expected) const
{
    std::vector<void*> result;
    for (const BuiltObject& child : requiredChildren(label, missing))
    {
        result.push_back(child.checkedObjectOf(label, expected));
    }
    return result;
}

// The reference points into the record itself, so it holds only while the record lives and this
// entry is not removed.
const std::vector<ConstructionVariables>& RecordReader::requiredNestedRecords(const std::string& label,
                                                                              const MissingLabel& missing) const
{
    const auto entry = constructionVariables.labelledObjects.find(label);
    if (entry == constructionVariables.labelledObjects.end())
    {
        throw missing.textFor(label);
    }
    return entry->second;
}

const ConstructionVariables& RecordReader::requiredNestedRecord(const std::string& label, const MissingLabel& missing) const
{
    const std::vector<ConstructionVariables>& records = requiredNestedRecords(label, missing);
    if (records.empty())
    {
        throw std::out_of_range(rangeErrorOfVector);
    }
    return records.front();
}

} // namespace Kavrino
