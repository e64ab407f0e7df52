#pragma once
// Download and registration of the application's font files: once per font
// name and version into "<caches>/kq-fonts/<version>/<name>", one file per
// weight, with the server's details beside them in "response.json".

#include "Base/Error.h"
#include "Base/Expected.h"
#include "Base/UniqueFunction.h"
#include "RIRavaRodidirov/Services.h"

#include <map>
#include <string>

namespace Promises {
template <class T>
class Promise;
}

namespace plexora {

class FontManagerUtil {
public:
    using Completion = Base::UniqueFunction<void()>;
    using Result = Base::Expected<Base::Unit, Base::Error>;

    // Makes sure the font's files are present, fetching its details and
    // downloading them when its folder is missing; calls complition exactly
    // once, unless creating the folders fails, which is returned instead.
    static Result fetchFontDetails(const std::string& fontName, const std::string& fontVersion,
                                   Completion complition);
    // Downloads every entry in parallel, stores and registers the files, then
    // writes the details and calls complition once all have ended.
    static void downloadFontFiles(const RIRavaRodidirov::FontURLDictionary& urls, const std::string& fontsName,
                                  const std::string& fontVersion, Completion complition);
    // One file: fulfilled when stored (named after the key's entry of
    // fileName) and registered; rejected with the response error of case 3.
    static Promises::Promise<void> loadUrl(const std::string& key, const std::string& url,
                                           const std::string& destinationURL,
                                           const std::map<std::string, std::string>& fileName,
                                           const std::string& extention, const std::string& fontsName);

    // Weight key to file name: "regular" to "Regular", "semibold" to
    // "SemiBold", "bold" to "Bold", "light" to "Light".
    static const std::map<std::string, std::string>& weightFileNames();
};

// True only for an existing directory.
bool isDirectory(const std::string& path);

}  // namespace plexora
