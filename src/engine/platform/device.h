#pragma once
// Device and system services: the data and pictures folders, opening a URL, the package
// identifier, the device's unique identifier and vibration. Process-wide; safe from any thread.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Who the application is: set once at start by the program (the engine names no product).
struct ApplicationIdentity {
    std::string packageIdentifier = "org.example.app";
    // The data folder's name under the user's data home.
    std::string dataFolderName = "app";
    // Mixed into the device identifier; fixed for good by an application, since stored data may
    // be keyed by the identifier.
    std::string deviceIdSalt = "org.example.app/device-unique-identifier/v1:";
};

class Device {
  public:
    // The application's own persistent folder: the override when one is set, else
    // $XDG_DATA_HOME/<data folder name> (an absolute XDG_DATA_HOME only) or
    // ~/.local/share/<data folder name>. Created
    // when missing (a failure to create it is logged once as a warning and the path returned).
    static std::string DataDirectory();
    // Overrides the data folder (the command line's --data-dir); a relative path is taken from
    // the current folder. An empty path returns to the default.
    static void SetDataDirectory(std::string_view path);
    // Increases whenever the data folder changes, so holders of files in it can reload.
    static unsigned DataDirectoryGeneration();

    // The user's pictures folder: the override when set, else XDG_PICTURES_DIR from
    // $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config/user-dirs.dirs), else ~/Pictures.
    // Not created here.
    static std::string PicturesDirectory();
    static void SetPicturesDirectory(std::string_view path);

    // Opens an http, https, market or itms-apps URL with the desktop's opener (xdg-open, run
    // directly with the URL as its one argument, never through a shell). Any other scheme, or a
    // URL with spaces or control characters, is refused with a warning. Headless, the URL is
    // recorded instead. Returns whether the URL was accepted; a missing opener, or one that
    // reports failure, is logged as a warning.
    static bool OpenURL(std::string_view url);
    // URLs accepted while headless, in order.
    static std::vector<std::string> OpenedUrls();
    // Waits until every opener started so far has exited (for shutdown and tests).
    static void WaitForUrlOpeners();

    // Headless mode records instead of acting. On by default, so nothing reaches the desktop
    // until a windowed backend turns it off.
    static void SetHeadless(bool headless);
    static bool IsHeadless();

    // The identity the program gives at start; ResetForTests keeps it.
    static void SetApplicationIdentity(const ApplicationIdentity& identity);
    static ApplicationIdentity GetApplicationIdentity();

    // The application's package identifier: the identity's unless set.
    static std::string PackageIdentifier();
    static void SetPackageIdentifier(std::string_view identifier);

    // A 64-character lower-case hex identifier of this device for this application: the SHA-256
    // of an application-specific salt and the machine id (never the machine id itself), stable
    // across restarts. Without a machine id, a random identifier kept in the data folder
    // ("device-id") takes its place.
    static std::string UniqueIdentifier();
    static void SetUniqueIdentifierForTests(std::string_view identifier);
    // Where the machine id is read from (default /etc/machine-id, then
    // /var/lib/dbus/machine-id); for tests of the derivation and its fallback.
    static void SetMachineIdPathForTests(std::string_view path);

    // One handheld vibration. Counted always; desktop devices have no motor, so nothing else
    // happens there.
    static void Vibrate();
    static int VibrationCount();

    // Back to a fresh process: no overrides, headless, no recorded URLs or vibrations.
    static void ResetForTests();
};

}  // namespace engine
