#pragma once
// Open-file and save-file dialogs. Execute() shows the dialog and returns true when the user
// chose a file, whose name is then FileName (with DefaultExt added when the chosen name has no
// extension). A save dialog with ofOverwritePrompt asks before replacing a file that exists,
// about that final name (a warning with Yes and No); No shows the dialog again. Filter is written as the platform writes it: pairs of description and patterns
// separated by "|", e.g. "Specifications (*.eufr)|*.eufr|All files (*.*)|*.*"; FilterIndex
// counts the pairs from 1. A chosen name that Windows-1252 cannot hold raises EFileError
// (FilePath.h) instead of naming another file.
//
// Tests, and anything else that must answer without a window, replace the real dialogs with
// SetFileChooser.

#include <functional>

#include "AnsiString.h"
#include "Component.h"
#include "SetOf.h"

namespace vux {

enum TOpenOption { ofOverwritePrompt, ofFileMustExist, ofPathMustExist, ofNoChangeDir, ofHideReadOnly };
using TOpenOptions = TSet<TOpenOption>;

class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* owner);

    const AnsiString& Title() const { return title_; }
    void SetTitle(const AnsiString& title) { title_ = title; }
    const AnsiString& Filter() const { return filter_; }
    void SetFilter(const AnsiString& filter) { filter_ = filter; }
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int index) { filterIndex_ = index; }
    const AnsiString& DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const AnsiString& extension) { defaultExt_ = extension; }
    const AnsiString& FileName() const { return fileName_; }
    void SetFileName(const AnsiString& fileName) { fileName_ = fileName; }
    const AnsiString& InitialDir() const { return initialDir_; }
    void SetInitialDir(const AnsiString& folder) { initialDir_ = folder; }
    TOpenOptions Options() const { return options_; }
    void SetOptions(TOpenOptions options) { options_ = options; }

    bool Execute();

protected:
    bool saving_ = false;

private:
    AnsiString WithDefaultExt(const AnsiString& name) const;
    // True when the file exists and the user does not want it replaced.
    bool ReplaceRefused(const AnsiString& name) const;

    AnsiString title_, filter_, defaultExt_, fileName_, initialDir_;
    int filterIndex_ = 1;
    TOpenOptions options_{ofHideReadOnly};
};

class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner) { saving_ = true; }
};

// What a file dialog asks; a chooser fills FileName (and may change FilterIndex) and returns
// true, or returns false for a cancelled dialog.
struct TFileDialogRequest {
    bool Save = false;
    AnsiString Title;
    AnsiString Filter;
    int FilterIndex = 1;
    AnsiString InitialDir;
    AnsiString FileName;
    TOpenOptions Options;
};
using TFileChooser = std::function<bool(TFileDialogRequest& request)>;

// Installs a chooser in place of the real dialogs; returns the previous one. An empty chooser
// restores the real dialogs.
TFileChooser SetFileChooser(TFileChooser chooser);

} // namespace vux
