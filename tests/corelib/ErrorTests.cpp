/*
 * Checks that a caller holding only a general Base::Error can find out which kind it is, which
 * case it carries and what text to show. A helper tries the known kinds in turn and writes what it
 * finds as a short label, and a table of errors is compared with the labels expected. Two further
 * tests pin the one-number form of CommonError and the fallback wording of localizedDescription.
 */
#include "RIRavaRodidirov/Enumerations.h"
#include "RIRavaRodidirov/PlexoraError.h"

#include <gtest/gtest.h>

using namespace RIRavaRodidirov;
using namespace RIRavaRodidirov::PlexoraError;

namespace {

// What a caller reads to choose its presentation, the way the error mixin does.
std::string classify(const Base::Error& error) {
    // A cast to another kind gives null, so an error falls through these tests until its own kind
    // is met.
    if (auto* e = Base::errorAs<CommonError>(error)) {
        return "common " + std::to_string(e->caseIndex()) + "/" + std::to_string(e->detail());
    }
    if (auto* e = Base::errorAs<FormError>(error)) {
        // Asked before the general form label, since a usage limit is also a FormError and would
        // otherwise lose its percentage: a model with 99 reads "form lumo 99".
        if (e->lumoUsageLimit()) return "form lumo " + std::to_string(e->lumoUsageLimit()->usagePercentage);
        return "form " + std::to_string(e->caseIndex()) + " " + e->message().value_or("-");
    }
    if (auto* e = Base::errorAs<ReportError>(error)) {
        return "report " + std::to_string(e->caseIndex()) + " " + e->message().value_or("-");
    }
    // There is no "-" fallback here, so a row of this kind must carry a message; the same holds
    // for the authorize and notification rows.
    if (auto* e = Base::errorAs<SectionListError>(error)) return "sections " + *e->message();
    if (Base::errorAs<EnvironmentError>(error)) return "environment";
    if (auto* e = Base::errorAs<AuthorizeConnectionError>(error)) return "authorize " + *e->message();
    if (auto* e = Base::errorAs<NotificationError>(error)) return "notification " + *e->message();
    if (auto* e = Base::errorAs<ResponseError>(error)) return "response " + std::to_string(e->caseIndex());
    if (auto* e = Base::errorAs<NetworkError>(error)) return "network " + std::to_string(e->caseIndex());
    return "other";
}

}  // namespace

TEST(PlexoraErrorTest, KindsAreToldApartByTypeCaseAndMessage) {
    struct Case {
        Base::Error error;
        const char* expected;
    };
    // The argument given is not always the message. ReportError built from 404 reads as case 1
    // with its text, while reportNotFound given "All_Orders" has no message and reads "-".
    const std::vector<Case> cases = {
        {Base::makeError<CommonError>(CommonError::Case::request, CommonError::cancelledDetail), "common 0/1"},
        {Base::makeError<CommonError>(CommonError::Case::connection, CommonError::timedOutDetail), "common 2/3"},
        {Base::makeError<FormError>(FormError::Case::accessDenied, "No access"), "form 3 No access"},
        {Base::makeError<FormError>(FormError::Case::draftNotSupported, "Draft Not Supported for Stateless Form"),
         "form 5 Draft Not Supported for Stateless Form"},
        {Base::makeError<FormError>(LumoUsageLimitModel{99, "Limit", "https://example.com"}), "form lumo 99"},
        {Base::makeError<FormError>(FormError::Case::invalidForm), "form 9 -"},
        {Base::makeError<ReportError>(404, "Report removed"), "report 1 Report removed"},
        {Base::makeError<ReportError>(ReportError::Case::reportNotFound, "All_Orders"), "report 0 -"},
        {Base::makeError<SectionListError>(SectionListError::Case::noAccess, "No sections"), "sections No sections"},
        {Base::makeError<EnvironmentError>(EnvironmentError::Case::notPublished), "environment"},
        {Base::makeError<AuthorizeConnectionError>(AuthorizeConnectionError::Case::notAuthorized, "Sign in again"),
         "authorize Sign in again"},
        {Base::makeError<NotificationError>("Gone"), "notification Gone"},
        {Base::makeError<ResponseError>(ResponseError::Case::fileDownloadFailed), "response 3"},
        {Base::makeError<NetworkError>(), "network 0"},
        {Base::makeError<Base::GenericError>("x"), "other"},
    };
    for (const auto& c : cases) EXPECT_EQ(classify(c.error), c.expected);
}

TEST(PlexoraErrorTest, CommonErrorStoredValueHoldsCaseAndDetail) {
    // The stored number is the case index times 64 plus the detail: 131 is 2 * 64 + 3, so
    // connection with detail 3, and 255 is 3 * 64 + 63, the largest detail that fits.
    const struct {
        int stored;
        CommonError::Case errorCase;
        int detail;
    } cases[] = {{65, CommonError::Case::client, 1}, {193, CommonError::Case::data, 1}, {0, CommonError::Case::request, 0},
                 {131, CommonError::Case::connection, 3}, {255, CommonError::Case::data, 63}};
    for (const auto& c : cases) {
        const auto error = CommonError::fromStoredValue(c.stored);
        EXPECT_EQ(error.errorCase(), c.errorCase) << c.stored;
        EXPECT_EQ(error.detail(), c.detail) << c.stored;
        // Packing must undo unpacking exactly, or a stored number would change on being read and
        // written again.
        EXPECT_EQ(error.storedValue(), c.stored);
    }
}

TEST(PlexoraErrorTest, DescriptionIsTheMessageElseNamesKindAndCase) {
    EXPECT_EQ(FormError(FormError::Case::submitFailed, "An error occurred.").localizedDescription(), "An error occurred.");
    EXPECT_EQ(ResponseError(ResponseError::Case::fileDownloadFailed).localizedDescription(), "ResponseError error 3");
    // The number in the description above is this raw value, so reordering the enumerators changes
    // the text as well.
    EXPECT_EQ(raw(ResponseError::Case::fileDownloadFailed), 3);
    EXPECT_EQ(raw(ResponseError::Case::serverError), 1);
}
