// Every test process keeps the user's folders (the preference store, the app's persistent data and
// its cache) in a fresh folder of its own, made before any test runs and removed at its end. Tests
// run side by side as separate processes, and one shared preference file under the user's home let
// a language or a setting stored by one test show up in another while it ran.
//
// Built into each test program itself rather than the support library: nothing refers to it, so
// the linker would leave it out of a library.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace
{

class ProcessHome
{
public:
    ProcessHome()
    {
        std::error_code error;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
        std::string pattern = ((error ? std::filesystem::path("/tmp") : temp) / "vh-test-home-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return; // the tests then use the user's folders, as before
        _root = pattern;
        for (const auto& [variable, folder] : {std::pair{"XDG_DATA_HOME", "data"}, std::pair{"XDG_CACHE_HOME", "cache"},
                                               std::pair{"XDG_CONFIG_HOME", "config"}})
        {
            const std::filesystem::path path = _root / folder;
            std::filesystem::create_directories(path, error);
            ::setenv(variable, path.c_str(), 1);
        }
    }
    ~ProcessHome()
    {
        std::error_code error;
        if (!_root.empty())
            std::filesystem::remove_all(_root, error);
    }
    ProcessHome(const ProcessHome&) = delete;
    ProcessHome& operator=(const ProcessHome&) = delete;

private:
    std::filesystem::path _root;
};

const ProcessHome home;

} // namespace
