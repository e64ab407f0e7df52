#include "UISDK/SectionListView/SectionOpenUrlHandlerProtocol.h"

namespace plexora {

SectionOpenUrlHandlerProtocol::~SectionOpenUrlHandlerProtocol() = default;

}  // namespace plexora
