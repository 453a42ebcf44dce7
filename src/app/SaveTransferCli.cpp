/*
 * Moves a save in or out as a text code, without an Engine. Export reads the store's entries,
 * encodes them and writes the code to a file; Import decodes a file, shows what it holds, asks,
 * and only then opens the store to replace its contents. main calls this before it builds the
 * Engine, and a returned status ends the program. Messages go through the streams passed in, and
 * each failure or declined question gives 1.
 */
#include "SaveTransferCli.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "framework/SaveTransfer.h"
#include "platform/prefs/PrefsStore.h"

namespace {

int Export(const std::filesystem::path& saveFile, const std::string& target, std::ostream& out,
           std::ostream& err) {
    std::error_code ec;
    // Checked before the store is opened, so a mistyped path is reported as having no save.
    if (!std::filesystem::is_regular_file(saveFile, ec)) {
        err << "No save to export at " << saveFile.string() << "\n";
        return 1;
    }
    engine::PrefsStore store(saveFile);
    // A store that set its file aside has none of the player's values to export, so the user is
    // told where the file went.
    if (store.movedAside()) {
        err << "The save at " << saveFile.string() << " is unreadable; it was kept as "
            << store.movedAside()->string() << ". Nothing exported.\n";
        return 1;
    }
    auto entries = store.Entries();
    std::string code = engine::SaveCode::Encode(entries);
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    file << code << "\n";
    file.close();
    // Tested after close, which flushes the buffer: a full disk may show only then. A target that
    // could not be opened also ends up here, as the stream stays failed.
    if (!file) {
        err << "Could not write " << target << "\n";
        return 1;
    }
    out << "Save exported to " << target << " (" << entries.size()
        << " values): " << SaveTransfer::Describe(SaveTransfer::PreviewOf(entries)) << "\n";
    return 0;
}

int Import(const std::filesystem::path& saveFile, const std::string& source, bool yes, std::istream& in,
           std::ostream& out, std::ostream& err) {
    std::ifstream file(source, std::ios::binary);
    if (!file) {
        err << "Could not read " << source << "\n";
        return 1;
    }
    std::stringstream text;
    text << file.rdbuf();
    // This decoding serves the check and the preview; SaveTransfer::Import is later given the raw
    // text again.
    auto decoded = engine::SaveCode::Decode(text.str());
    if (!decoded.ok()) {
        err << decoded.error << " Nothing was changed.\n";
        return 1;
    }
    out << "The code restores: " << SaveTransfer::Describe(SaveTransfer::PreviewOf(decoded.rows)) << " ("
        << decoded.rows.size() << " values).\n";
    if (!yes) {
        out << "Replace the save at " << saveFile.string() << "? The current save is kept aside. [y/N] "
            << std::flush;
        std::string answer;
        std::getline(in, answer);
        // Anything but these three answers declines, including an empty line and the end of input,
        // so an unattended run without --yes changes nothing.
        if (answer != "y" && answer != "Y" && answer != "yes") {
            out << "Nothing was changed.\n";
            return 1;
        }
    }
    // Opened only after the consent, so a bad code or a "no" never opens the current save.
    engine::PrefsStore store(saveFile);
    std::string error;
    std::filesystem::path kept;
    // A bare file name has an empty parent path; "." stands for the same folder.
    std::filesystem::path folder =
        saveFile.has_parent_path() ? saveFile.parent_path() : std::filesystem::path(".");
    if (!SaveTransfer::Import(store, text.str(), folder, error, &kept)) {
        err << error << "\n";
        return 1;
    }
    out << "Save imported. The replaced save is kept as " << kept.string() << "\n";
    return 0;
}

}  // namespace

// The command line refuses both flags together; if both were set, export would win.
std::optional<int> RunSaveTransfer(const AppOptions& o, const std::filesystem::path& saveFile,
                                   std::istream& in, std::ostream& out, std::ostream& err) {
    if (o.exportSave) return Export(saveFile, *o.exportSave, out, err);
    if (o.importSave) return Import(saveFile, *o.importSave, o.yes, in, out, err);
    return std::nullopt;
}
