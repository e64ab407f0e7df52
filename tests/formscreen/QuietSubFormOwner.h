#pragma once
// A sub-form row's owner that answers nothing and loads nothing; a test's
// owner overrides only the reports it records.

#include "Form/LiveForm/Router/FormChildScreenModules.h"

#include <optional>
#include <string>
#include <vector>

namespace formscreen {

class QuietSubFormOwner : public plexora::SubFormDelegate {
public:
    std::optional<std::string> viewLinkName() const override { return std::nullopt; }
    std::optional<std::string> formUniqueID() const override { return std::nullopt; }
    void update(const RIRavaRodidirov::InputValues&, const RIRavaRodidirov::FieldAccessPath&, bool,
                bool) override {}
    void addLookupChoice(const RIRavaRodidirov::Choice&, const RIRavaRodidirov::FieldAccessPath&) override {}
    void fetchChoices(const RIRavaRodidirov::FieldAccessPath&, const std::string&, int) override {}
    void fetchChoices(const RIRavaRodidirov::FieldAccessPath&,
                      const std::vector<RIRavaRodidirov::IntegrationSearchCriteria>&, int) override {}
    void fetchCRMChoices(const RIRavaRodidirov::FieldAccessPath&, const std::string&, int) override {}
    void fetchCRMChoice(const std::string&, const RIRavaRodidirov::FieldAccessPath&) override {}
    void initialCapturingPerformed(const plexora::SubFormViewModel&, const std::string&) override {}
    void downloadUrlImage(const RIRavaRodidirov::FieldAccessPath&, const std::string&) override {}
    void downloadData(const std::vector<RIRavaRodidirov::FieldAccessPath>&) override {}
    void downloadAnnotationInfo(const RIRavaRodidirov::FieldAccessPath&) override {}
    void fetchLocation(const RIRavaRodidirov::FieldAccessPath&,
                       const std::optional<RIRavaRodidirov::AddressElements>&) override {}
    std::vector<std::string> standardOCRFieldsTobeRemoved(const RIRavaRodidirov::FieldAccessPath&) const override {
        return {};
    }
};

}  // namespace formscreen
