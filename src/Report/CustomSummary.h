#pragma once
// A record's custom summary document. For now only the page-number label
// the record pager shows beside it; the web view that shows the document
// waits for a web view stand-in.

#include <memory>

namespace UIKit {
class UILabel;
}

namespace plexora {

class CustomSummary {
public:
    struct ViewFactory {
        // A new 44-point high label, centred on one line, in the application
        // font at 13 points plus the content-size step.
        static std::shared_ptr<UIKit::UILabel> pageLabel();
    };
};

}  // namespace plexora
