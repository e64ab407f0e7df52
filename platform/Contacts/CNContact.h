#pragma once
// A person from the device's address book, as the contact picker hands it
// over: the name parts, the phone numbers, the e-mail addresses and the
// postal addresses, each with its label.

#include <string>
#include <vector>

namespace Contacts {

struct CNPostalAddress {
    std::string street;
    std::string subLocality;
    std::string city;
    std::string subAdministrativeArea;
    std::string state;
    std::string postalCode;
    std::string country;
    std::string isoCountryCode;
};

struct CNLabeledPostalAddress {
    std::string label;
    CNPostalAddress value;
};

// A phone number or an e-mail address with its label ("work", "home", …).
struct CNLabeledString {
    std::string label;
    std::string value;
};

struct CNContact {
    std::string namePrefix;
    std::string givenName;
    std::string middleName;
    std::string familyName;
    std::string nameSuffix;
    std::string organizationName;
    std::vector<CNLabeledString> phoneNumbers;
    std::vector<CNLabeledString> emailAddresses;
    std::vector<CNLabeledPostalAddress> postalAddresses;
};

}  // namespace Contacts
