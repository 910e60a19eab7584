#pragma once
// The one door every file the program writes passes. Each command that writes is one
// entry of writers(), which says who chose the file's name: the user in the command's
// own file dialog, the command from another file (B1.bor gives B1.dxf), a run from its
// data (an import's borings), or the program for a file of its own. A file is written
// only through a WritePass, and a pass for a name the user did not choose there is given
// only by the door, which:
// - never lets an existing file be replaced without a question that names it (or the
//   new file takes a free name beside it, and that is said);
// - names a link with the file it leads to, and refuses, for a run, a link that leads
//   out of the folder chosen or to no file;
// - has the commit refuse a file changed on the disk after the question named it (or
//   made there after it was looked at), so that the command asks again.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>
#include <time.h>

namespace corvalis {

// Who chose the name of the file a command writes.
enum class Aim {
    Dialog,  // the user named this very file in the command's own file dialog, which asked
             // before replacing it (or the file the document or drawing was opened from)
    Derived, // the command names it after another file the user chose, or a box holds it
    Batch,   // a run names its files from its data, in a folder the user chose
    Own,     // a file of the program's own, in its settings, cache or temporary folder
};

// Every command that writes files.
enum class Writer {
    Document,       // Save File, Save File As (and the conversion's)
    DrawingFile,    // Save Drawing, Save Drawing As
    PrintFile,      // a print job printed to a PDF file
    GisFile,        // the GIS editor's Save and Save As
    GisExport,      // the ArcView and EVS exports
    TextAdjustFile, // Graphics/System Setup: Save Text Adjustment File
    ColorFile,      // Define Colors: the colour file
    DesItemFile,    // the Description Item Editor's file
    EnhancedDxf,    // Save As DXF (enhanced): the document's name with .dxf
    ExportFile,     // Export .BOR Data: the file named in its box
    ImportedBoring, // Import Database Data: one .BOR file a boring
    ImportLog,      // the import's account of its run
    Settings,       // DEVICE.CFG
    FirstStartMark, // first.txt
    LogoFile,       // logo.txt
    PaletteFile,    // fillpalette.txt
    PatternCopy,    // fill patterns' screen and recoloured copies
    DxfCommandFile, // the drawing command file of an enhanced DXF export, and its DXF
};

struct WriterInfo {
    Writer writer;
    const char* name;
    Aim aim;
};

// The one list of the commands that write: every Writer, in order.
const std::vector<WriterInfo>& writers();
const WriterInfo& writerInfo(Writer writer);

// What the file at a path is, to tell it from the same name written meanwhile.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const FileIdentity& other) const;
};
// The identity of the file path finally names (links followed).
FileIdentity identityOf(const std::string& path);

// What stands at the name a command would write.
struct TargetLook {
    enum class Kind { Absent, File, Link, DanglingLink, Folder, NotAFile };
    Kind kind = Kind::Absent;
    std::string real;      // the file a link finally leads to (the path itself otherwise)
    bool outside = false;  // a link that leads out of the folder it was looked at in
    bool readOnly = false; // a file with no write permission (whoever runs the program)
    FileIdentity identity; // of the file, as it was looked at
};
// folder: the folder the user chose (ending in '/'); a link out of it is outside.
TargetLook lookAt(const std::string& path, const std::string& folder);

// Why a file of this name cannot be opened on a common system ("CON is a device's name on
// Windows", "a name beginning with a point is hidden on Linux and macOS"); "" when it can.
std::string unportableName(std::string_view fileName);

// "B1 (2).dxf": the first name beside path, of the form "stem (k)" with its extension,
// that nothing in the folder holds (in any case of letters), nor taken() says is taken.
std::string freeNameBeside(const std::string& path, const std::function<bool(const std::string&)>& taken = {});

// Leave to write one file: its writer, its path and, where the door looked or asked, the
// file as it was then. The commit of a file written with it fails (AtomicFile::changed())
// when what the path names is no longer that file.
class WritePass {
public:
    // The pass of a writer whose names are the user's own choice in a file dialog, or
    // the program's own: nothing is asked. A writer whose names are not chosen so gets
    // none (a refused pass: the write fails, naming the door).
    static WritePass of(Writer writer, std::string path);

    Writer writer() const { return writer_; }
    const std::string& path() const { return path_; }
    bool refused() const { return refused_; }
    // The file the question named (or its absence, when none was there): the commit
    // checks it is still that.
    const std::optional<FileIdentity>& expected() const { return expected_; }
    // What to tell of the file written besides that it was: its name cannot be opened
    // elsewhere; it took a free name beside the one planned.
    const std::string& note() const { return note_; }

private:
    friend class WriteDoor;
    WritePass(Writer writer, std::string path) : writer_(writer), path_(std::move(path)) {}
    Writer writer_;
    std::string path_;
    bool refused_ = false;
    std::optional<FileIdentity> expected_;
    std::string note_;
};

// The door of one command's writes (a Derived or Dialog writer: one file; a Batch
// writer: the files of its run, in the folder chosen).
class WriteDoor {
public:
    explicit WriteDoor(Writer writer, std::string folder = {});

    // One file: looks at it and asks what it must. An existing file (Derived), a link or
    // a link to no file: "Keep Both" (the new file takes a free name beside it, the
    // default), "Replace" (into the file the link leads to, named) or "Cancel"; a
    // read-only file offers no Replace. changedMeanwhile: the file was changed on the
    // disk after the last question named it, which this one says. nullopt when the user
    // cancelled (Escape) or nothing may be written there (said).
    std::optional<WritePass> clear(const std::string& path, bool changedMeanwhile = false);

    // A name the user gave in the command's file dialog, which asked before a file there
    // is replaced: a link is asked about as clear() asks, naming the file it leads to; a
    // name other computers cannot open is said. The name to write (a free one beside it
    // when the user chose Keep Both), or nullopt when the user cancelled.
    std::optional<std::string> chosen(const std::string& path);

    // A run's file (Batch): why it is refused ("it is a link to ..., outside the folder
    // chosen"), or "" when it may be written: absent, a file, or a link to a file in the
    // folder, which the run's question names by where it leads.
    std::string refusedInRun(const TargetLook& look) const;
    // The pass of a run's file, the file as the run's question named it (look).
    WritePass runPass(const std::string& path, const TargetLook& look) const;

    const std::string& folder() const { return folder_; }

private:
    Writer writer_;
    std::string folder_;
};

// The words of a commit refused because the file changed after it was looked at.
extern const char* const ChangedMeanwhile;

} // namespace corvalis
