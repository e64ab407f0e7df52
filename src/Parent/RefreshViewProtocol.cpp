#include "Parent/RefreshViewProtocol.h"

namespace plexora {

RefreshViewProtocol::~RefreshViewProtocol() = default;

}  // namespace plexora
