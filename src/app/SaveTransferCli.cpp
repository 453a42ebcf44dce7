/*
 * Runs the export or import of a save from the command line and returns the exit status. Export
 * checks the target and the save before it opens the output file, so an early refusal leaves an
 * existing target as it was. Import decodes and previews the code, asks unless told not to, and
 * only then opens the store. Streams are passed in, so the dialogue is not tied to the console.
 */
#include "SaveTransferCli.h"

#include <fstream>
#include <iostream>
#include <string>

#include "framework/SaveTransfer.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/SaveLock.h"

namespace {

namespace fs = std::filesystem;

// The same file through any spelling: "./sub/../S.db", a symlink, a hard link.
bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // equivalent compares the files themselves and so sees through links, but it needs both to
    // exist.
    if (fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec) && !ec) return true;
    fs::path ca = fs::weakly_canonical(fs::absolute(a, ec), ec);
    fs::path cb = fs::weakly_canonical(fs::absolute(b, ec), ec);
    // For a path that does not exist yet, the normalised spellings are compared. The empty test
    // matters because a failed lookup gives an empty path, and two failures would otherwise count
    // as a match.
    return !ca.empty() && ca == cb;
}

// Writing the code over the save or one of its journal files would destroy the save.
bool IsPartOfSave(const fs::path& target, const fs::path& saveFile) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        fs::path part = saveFile;
        // `+=` appends to the file name, giving "s.db-wal"; `/=` would make a path below the save.
        part += suffix;
        if (SameFile(target, part)) return true;
    }
    return SameFile(target, engine::SaveLock::LockFileOf(saveFile));
}

int Export(const fs::path& saveFile, const std::string& target, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    if (!fs::is_regular_file(saveFile, ec)) {
        err << "No save to export at " << saveFile.string() << "\n";
        return 1;
    }
    // Must come before the output stream is opened, since opening it truncates the target.
    if (IsPartOfSave(target, saveFile)) {
        err << target
            << " is the save itself or one of its files; export to another file. Nothing exported.\n";
        return 1;
    }
    engine::PrefsStore store(saveFile);
    if (store.movedAside()) {
        err << "The save at " << saveFile.string() << " is unreadable; it was kept as "
            << store.movedAside()->string() << ". Nothing exported.\n";
        return 1;
    }
    std::string error;
    auto code = SaveTransfer::CheckedExportCode(store, error);
    if (!code) {
        err << error << " Nothing exported.\n";
        return 1;
    }
    auto entries = store.Entries();
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    file << *code << "\n";
    // Closed before the test because buffered text may reach the disk only now; a full disk would
    // otherwise go unnoticed and be reported as a good export.
    file.close();
    if (!file) {
        err << "Could not write " << target << "\n";
        return 1;
    }
    out << "Save exported to " << target << " (" << entries.size()
        << " values): " << SaveTransfer::Describe(SaveTransfer::PreviewOf(entries)) << "\n";
    return 0;
}

int Import(const fs::path& saveFile, const std::string& source, bool yes, std::istream& in, std::ostream& out,
           std::ostream& err) {
    std::string text, error;
    if (!engine::SaveCode::ReadFile(source, text, error)) {
        err << error << " Nothing was changed.\n";
        return 1;
    }
    auto decoded = SaveTransfer::Read(text);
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
        // No is the default: an empty line or the end of input leaves `answer` empty and declines,
        // and so does "Yes" with a capital. Declining returns 1, like a failure.
        if (answer != "y" && answer != "Y" && answer != "yes") {
            out << "Nothing was changed.\n";
            return 1;
        }
    }
    engine::PrefsStore store(saveFile);
    fs::path kept;
    // A bare file name has no parent path, so the current folder is named explicitly.
    fs::path folder = saveFile.has_parent_path() ? saveFile.parent_path() : fs::path(".");
    if (!SaveTransfer::Import(store, text, folder, error, &kept)) {
        err << error << "\n";
        return 1;
    }
    out << "Save imported. The replaced save is kept as " << kept.string() << "\n";
    return 0;
}

}  // namespace

std::optional<int> RunSaveTransfer(const AppOptions& o, const fs::path& saveFile, std::istream& in,
                                   std::ostream& out, std::ostream& err) {
    // Export would win if both were set, though the flag parser already refuses that pair.
    if (o.exportSave) return Export(saveFile, *o.exportSave, out, err);
    if (o.importSave) return Import(saveFile, *o.importSave, o.yes, in, out, err);
    return std::nullopt;
}
