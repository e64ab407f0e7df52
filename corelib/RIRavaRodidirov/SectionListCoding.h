#pragma once
// The JSON form of an application with its section list: the format of the
// sample application's documents and of the section-list cache.

#include "RIRavaRodidirov/Services.h"

#include <string>
#include <string_view>

namespace RIRavaRodidirov {

class SectionList;

std::string encodeSectionList(const SectionList& sectionList);
// Fails with ResponseError::decodingFailed naming what is wrong.
Result<SectionList> decodeSectionList(std::string_view json);

// Whether the component at this link name is marked for offline use in the document.
Result<bool> decodeOfflineFlag(std::string_view json, std::string_view componentLinkName);

}  // namespace RIRavaRodidirov
