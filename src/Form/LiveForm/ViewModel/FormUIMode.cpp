/*
 * Picks the disable mode by looking up an owner's name in one process-wide list, which the setter
 * replaces as a whole.
 */
#include "Form/LiveForm/ViewModel/FormUIMode.h"

#include <algorithm>

namespace plexora {

namespace {

std::vector<std::string>& specialDisableModeAccountList() {
    // Allocated on first use and never destroyed, so the list stays valid even while other statics
    // are torn down at exit.
    static auto& accounts = *new std::vector<std::string>();
    return accounts;
}

}  // namespace

DisableMode disableModeForOwner(const std::string& appOwnerName) {
    const auto& accounts = specialDisableModeAccountList();
    return std::find(accounts.begin(), accounts.end(), appOwnerName) != accounts.end()
               ? DisableMode::special
               : DisableMode::default_;
}

void setSpecialDisableModeAccounts(std::vector<std::string> accounts) {
    specialDisableModeAccountList() = std::move(accounts);
}

}  // namespace plexora
