#include "UISDK/SectionListView/SectionListViewProtocols.h"

namespace plexora {

SectionListViewProtocol::~SectionListViewProtocol() = default;
SectionListViewPresenterProtocol::~SectionListViewPresenterProtocol() = default;
SectionListViewInteractorInputProtocol::~SectionListViewInteractorInputProtocol() = default;
SectionListViewInteractorOutputProtocol::~SectionListViewInteractorOutputProtocol() = default;
SectionListRouterProtocol::~SectionListRouterProtocol() = default;

}  // namespace plexora
