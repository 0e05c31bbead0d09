#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace Kavrino
{

// A change of a set-up in the verbatim form, made on its whole-model record element "kavrino".
using SetUpEdit = std::function<void(pugi::xml_node model)>;

// The text of the verbatim set-up file with the edit made; the file must be readable.
std::string editedSetUp(const std::filesystem::path& setUpFile, const SetUpEdit& edit);

// Sets the first value of one overall parameter, e.g. ("labelledDoubles", "finishSeconds", "600").
SetUpEdit overallParameter(const char* map, const char* label, const char* value);

// Sets the first value of a setting of every output method of the given class.
SetUpEdit outputMethodSetting(const char* realisationType, const char* map, const char* label, const char* value);

// The edits one after the other.
SetUpEdit allOf(std::vector<SetUpEdit> edits);

} // namespace Kavrino
