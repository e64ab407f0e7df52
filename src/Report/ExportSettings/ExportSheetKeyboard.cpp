/*
 * Moves the bottom inset of a sheet's table with the keyboard, and leaves tablets alone.
 */
#include "Report/ExportSettings/ExportSheetKeyboard.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Parent/CardLayoutTableViewController.h"

#include "UIKit/UITableView.h"
#include "UIKit/UIView.h"

namespace plexora {

void adjustExportSheetForKeyboard(CardLayoutTableViewController& screen, bool isShowing,
                                  UIKit::CGRect keyboardFrame, double duration) {
    if (isPadIdiom()) return;
    adjustBottomInsetForKeyboard(screen.tableView(), isShowing, keyboardFrame, duration);
    // Lays out at once instead of waiting for the next layout pass.
    screen.view()->layoutIfNeeded();
}

}  // namespace plexora
