// Where the local cloud library keeps its files, and the one place that defines the packed-content layout that
// the content packer writes.
//
// Home folder: the folder given to Nimbus_Application_InitializeWithPath_0, or to Nimbus_Host_SetHome before the
// start; otherwise $NIMBUS_HOME when set; otherwise "nimbus" beside the running program.
//
// <home>/settings.json (optional): {"DataFolder": "...", "ContentFolder": "...", "DownloadBytesPerUpdate": 0};
// relative paths are taken from the home folder. Defaults: "data", "content" and no limit. DownloadBytesPerUpdate
// slows the asset download down to that many bytes a pump (the host pumps once a frame), so that a host can watch a
// download on a slow line; 0 or less copies one whole asset a pump.
//
// Packed content, read only:
//   <content>/index.json   [{"Name": "ui/icons.bundle", "Size": 1234, "Hash": "<md5 of the file, lowercase hex>",
//                            "File": "<path below <content>, defaults to Name>"}, ...]
//   <content>/<File>       the asset's bytes
// Names and files are relative, '/'-separated, and may not climb out with "..": entries that do are skipped.
//
// <home>/offline (optional, any content): while it exists, asset listings and downloads fail as if the network were
// unreachable; what is already downloaded stays readable. Tests use it to start the game offline.
//
// <home>/stalled (optional, any content): while it exists, asset downloads bring nothing in and do not end, as on a
// line that has gone quiet; they go on where they stood once it is gone.
//
// Data, read and written (every file is written beside its target and renamed over it):
//   <data>/assets/<Name>            downloaded copies, published only after size and hash were checked
//   <data>/session.token            the refresh token, readable by its owner only
//   <data>/customer.json            the stable customer and player id, kept again as "customer.json.backup"; when
//                                   both are lost a damaged one is kept as "customer.json.broken"
//   <data>/application.json         {"PublisherName": "...", "ProductName": "..."}, as the last start named them
//   <data>/player.json, storage-<scope>.json, consents.json, erasure.json, summary.json, terms.json,
//   app-configuration.json, remote-configuration.json
//   <data>/analytics.log, <data>/gamelogs.log   appended, bounded, the previous part kept as "<name>.1"
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Nimbus::Local {

struct LibrarySettings {
    std::filesystem::path Home;
    std::filesystem::path DataFolder;
    std::filesystem::path ContentFolder;
    std::uintmax_t LogFileLimit = 1024 * 1024;
    /// Bytes an asset download may bring in one pump; 0: no limit.
    std::int64_t DownloadBytesPerUpdate = 0;

    /// Whether the offline marker is there now.
    bool IsOffline() const;
    /// Whether the stalled-line marker is there now.
    bool IsStalled() const;

    /// Reads the settings of a home folder; an empty home picks the default one.
    static LibrarySettings Load(const std::filesystem::path& home);
};

}  // namespace Nimbus::Local
