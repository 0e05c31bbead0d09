/*
 * Builds edits as closures over a model node and applies them to a set-up file loaded in memory,
 * returning the changed text and leaving the file alone. Lookups rely on pugixml returning a null
 * node for a missing element, so a wrong path runs through the chain and ends in an exception.
 */
#include "support/SetUpEdits.h"

#include <sstream>
#include <stdexcept>
#include <utility>

namespace Kavrino
{

namespace
{

void setFirstValue(pugi::xml_node record, const char* map, const char* label, const char* value)
{
    pugi::xml_node item = record.child(map).child(label).first_child();
    if (!item)
    {
        throw std::runtime_error(std::string("no value under ") + map + "/" + label);
    }
    item.text().set(value);
}

} // namespace

std::string editedSetUp(const std::filesystem::path& setUpFile, const SetUpEdit& edit)
{
    pugi::xml_document document;
    if (!document.load_file(setUpFile.c_str()))
    {
        throw std::runtime_error("cannot read " + setUpFile.string());
    }
    // Default parsing drops the declaration and comments, so the first child is the root element.
    edit(document.first_child().child("kavrino"));
    std::ostringstream text;
    document.save(text, "\t", pugi::format_indent);
    return text.str();
}

SetUpEdit overallParameter(const char* map, const char* label, const char* value)
{
    // The closure copies the pointers, not their text, so the strings must live until the edit
    // runs, as literals do.
    return [=](pugi::xml_node model)
    {
        setFirstValue(model.child("labelledObjects").child("overallParameters").child("ObjectVectorItem"), map, label,
                      value);
    };
}

SetUpEdit outputMethodSetting(const char* realisationType, const char* map, const char* label, const char* value)
{
    return [=](pugi::xml_node model)
    {
        const pugi::xml_node methods = model.child("labelledObjects")
                                           .child("outputMethods")
                                           .child("ObjectVectorItem")
                                           .child("labelledObjects")
                                           .child("constitutingOutputMethodTypes");
        // Without this flag a misspelt class name would leave the set-up silently unchanged.
        bool found = false;
        for (pugi::xml_node method : methods.children())
        {
            if (std::string(method.child_value("realisationType")) == realisationType)
            {
                setFirstValue(method, map, label, value);
                found = true;
            }
        }
        if (!found)
        {
            throw std::runtime_error(std::string("no output method ") + realisationType);
        }
    };
}

// Later edits see earlier ones, so the last write to a value wins; an exception skips the rest.
SetUpEdit allOf(std::vector<SetUpEdit> edits)
{
    return [edits = std::move(edits)](pugi::xml_node model)
    {
        for (const SetUpEdit& edit : edits)
        {
            edit(model);
        }
    };
}

} // namespace Kavrino
