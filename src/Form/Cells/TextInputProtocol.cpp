#include "Form/Cells/TextInputProtocol.h"

#include "Form/Cells/CellRefreshProtocols.h"

#include "UIKit/UIView.h"

namespace plexora {

TextInputProtocol::~TextInputProtocol() = default;
KeyboardLessFirstResponderProtocol::~KeyboardLessFirstResponderProtocol() = default;
LocationInfoProtocol::~LocationInfoProtocol() = default;
MediaProgressProtocol::~MediaProgressProtocol() = default;

bool TextInputProtocol::isEditingText() const {
    auto view = textView();
    return view && view->isFirstResponder();
}

}  // namespace plexora
