#include "SectionList/SectionOpenUrlHandlerProtocol.h"

namespace plexora {

SectionOpenUrlHandlerProtocol::~SectionOpenUrlHandlerProtocol() = default;

}  // namespace plexora
