#pragma once
// The AR viewer's shared kinds: what it shows and how, the header and
// footer controls, the host data it carries, and the base of the two
// tracking sessions, which the tag manager tells of every tag change.

#include "Parent/ParentViewController.h"
#include "UIKit/Forward.h"

#include "RIRavaRodidirov/Form/FieldValues.h"

#include <any>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plexora {

enum class ARViewMode : unsigned char { read = 0, write = 1 };
// The model alone on screen, or in the camera picture.
enum class ARVisual : unsigned char { object = 0, ar = 1 };
// In the camera picture: standing on a marker image, or on a plane.
enum class ARTracking : unsigned char { marker = 0, plane = 1 };
enum class ARViewNavigationButton : unsigned char {
    close = 0,
    viewSegment = 1,
    scan = 2,
    expand = 3,
    collapse = 4,
    done = 5
};
enum class ARViewFooterButton : unsigned char { title = 0, undo = 1, redo = 2, reset = 3, help = 4 };

// The visual of a segment index (0 object, 1 ar); none for any other.
std::optional<ARVisual> arVisualFromRaw(long raw);
// The button at a position of the header's order; none outside 0 to 5.
std::optional<ARViewNavigationButton> arViewNavigationButtonFromRaw(long raw);
// Every case, in declaration order.
inline constexpr ARViewNavigationButton allARViewNavigationButtons[] = {
    ARViewNavigationButton::close,  ARViewNavigationButton::viewSegment, ARViewNavigationButton::scan,
    ARViewNavigationButton::expand, ARViewNavigationButton::collapse,    ARViewNavigationButton::done};
inline constexpr ARViewFooterButton allARViewFooterButtons[] = {ARViewFooterButton::title, ARViewFooterButton::undo,
                                                                ARViewFooterButton::redo, ARViewFooterButton::reset,
                                                                ARViewFooterButton::help};

using ARUserInfo = std::unordered_map<std::string, std::any>;

// A model's tags with the details the model carries.
struct ARModelTagsAndDetails {
    std::vector<RIRavaRodidirov::ARTag> tags;
    std::optional<RIRavaRodidirov::ARModelDetails> modelDetails;
};

// The marker image paths of every model of every set, in order.
std::vector<std::string> markerUrlStrings(const std::vector<RIRavaRodidirov::ARSet>& sets);

class ARTrackingViewController : public ParentViewController {
public:
    ARTrackingViewController();
    ~ARTrackingViewController() override;
    // Starts the session again from a clean state.
    virtual void restartTracking();
    // Show, drop or redraw the node of a tag the tag manager just changed.
    virtual void addTag(const RIRavaRodidirov::ARTag& tag);
    virtual void removeTag(const RIRavaRodidirov::ARTag& tag);
    virtual void updateTag(const RIRavaRodidirov::ARTag& tag);
};

}  // namespace plexora
