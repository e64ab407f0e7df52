#pragma once
// The JSON form of an application with its section list: the format of the
// sample application's documents and of the section-list cache.

#include "RIRavaRodidirov/Services.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace RIRavaRodidirov {

class SectionList;

std::string encodeSectionList(const SectionList& sectionList);
// Fails with ResponseError::decodingFailed naming what is wrong.
Result<SectionList> decodeSectionList(std::string_view json);
// The same from a document already parsed (by parseDocument).
Result<SectionList> decodeSectionListDocument(const nlohmann::json& document);
// The same, each component's part of the document freed once it is read:
// the parsed document and the list it decodes to are never whole at once.
Result<SectionList> decodeSectionListDocument(nlohmann::json&& document);
// The application document parsed, depth-guarded and read whole (a NUL
// would end the parser's read early); fails as decodeSectionList does.
Result<nlohmann::json> parseDocument(std::string_view json);

// Whether the component at this link name is marked for offline use in the document.
Result<bool> decodeOfflineFlag(std::string_view json, std::string_view componentLinkName);

}  // namespace RIRavaRodidirov
