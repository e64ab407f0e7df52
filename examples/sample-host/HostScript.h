#pragma once
// The sample host's script: one step a line, run in order.
//
//   # a comment
//   open field_service                  the application's sections
//   open plexora_demo/field_service All_Work_Orders   one component
//   launch field_service                the library's application entry: its
//                                       shell and first component (offline:
//                                       its network failure and Reload)
//   tap Work Orders                     a text, button or bar button
//   tap web All work orders             the element of a web page on screen
//                                       that reads so (a link, a button)
//   type "Pump 4" into Title            into a field named by placeholder or id
//   clear Title                         empties a field named so
//   return                              the keyboard's return (or search)
//                                       key in the field being edited
//   sign Signature                      taps the signature field named so,
//                                       draws a stroke on the pad, taps Done
//   drag crop_photo -120 40             a finger drag on the view with that
//                                       accessibility id, by DX and DY points
//   hold "Gasket, 6, Used" by 0 120     a long press on a text, accessibility
//                                       id or label that moves by DX and DY
//                                       points before it lifts (without by:
//                                       lifts where it pressed)
//   press Done                          a button of the keyboard (its accessory
//                                       bar's or its picker's), by its text,
//                                       accessibility label or id; with no
//                                       keyboard up (a tablet's picker in a
//                                       popover), the button on screen
//   pick 2027-03-14                     turns the keyboard's (or the screen's)
//                                       picker: a date, 09:30, a date and time
//                                       "2027-03-14 09:30", or a wheel picker's
//                                       row titles left to right ("9 30 PM")
//   scroll bottom | top | 120           the first visible scroll view
//   scroll to "Due Date"                scrolls that list, a page at a time, until
//                                       a text, id or label reading so is wholly
//                                       in view (down first, then up)
//   swipe back                          a finger from the leading edge inward
//                                       (the right edge when reading right to left)
//   swipe left | right | up | down      a finger across the middle of the screen
//                                       on top (down on a sheet: from its top)
//   swipe row 2 trailing | leading      a finger across the Nth row of the first
//                                       list from that edge, showing the row's
//                                       actions of that side (trailing: leftwards,
//                                       rightwards when reading right to left)
//   pull to refresh                     the list dragged down past its top
//   pinch 2                             two fingers on the middle of the screen
//                                       spread to twice their distance (0.5: closer)
//   tap outside                         a tap beside the popover or sheet on top
//   wait 1.5                            moves the manual clock
//   dump                                prints the window's view tree, then
//                                       the keyboard's while a field is edited
//   dump records Add_Work_Order         prints the stored records of a form
//   snapshot shell.png                  writes a PNG of the window (a relative
//                                       name goes into the snapshot folder)
//   gauges examples/sample-host/gauges.json   the library's gauges for the
//                                       gauge texts of a JSON array
//   back                                the navigation bar's back button
//   network off | on                    the reachability the core library sees
//   appearance dark | light             the interface style, for the screens
//                                       on show and opened next
//   language ar                         the device's language, its locale and
//                                       its reading direction (right to left
//                                       for ar), for the screens opened next
//   offline entries | failed            the offline entries screens, presented
//                                       over the screen on top
//   notifications                       the signed-in user's notification list

#include "Base/Expected.h"

#include <string>
#include <string_view>
#include <vector>

namespace samplehost {

enum class StepKind {
    open,
    launch,
    splash,
    notifications,
    tap,
    type,
    clear,
    pressReturn,
    sign,
    drag,
    hold,
    press,
    pick,
    scroll,
    scrollTo,
    swipe,
    pull,
    pinch,
    wait,
    dump,
    dumpRecords,
    back,
    snapshot,
    gauges,
    position,
    device,
    appearance,
    language,
    network,
    offline
};

struct Step {
    StepKind kind = StepKind::dump;
    int line = 0;
    // open: application [, component]; launch, splash: application; tap: text; type: text, field; clear:
    // field; sign: the field's name; drag: the view's accessibility id, dx, dy; hold: a text, id or label,
    // dx, dy; press: the keyboard item's text; pick: the value; scroll: "top", "bottom" or an offset in
    // points; scrollTo: the text; swipe: "back", a direction, or "row", N and a side; pinch: the
    // scale; snapshot, gauges: the file; dumpRecords: the form's link name; position: latitude and
    // longitude, or "none"; device: "phone" or "tablet", for the screens opened next; appearance: "dark" or
    // "light"; language: a language code.
    std::vector<std::string> arguments;
    double seconds = 0;  // wait
};

struct ScriptError {
    int line = 0;
    std::string message;
    // "line 3: unknown step "jump""
    std::string text() const;
};

Base::Expected<std::vector<Step>, ScriptError> parseScript(std::string_view source);

}  // namespace samplehost
