#include "Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "FilePath.h"
#include "QtBridge.h"
#include "UserPrompt.h"

namespace vux {
namespace {

TFileChooser& Chooser() {
    static TFileChooser chooser;
    return chooser;
}

// "Text (*.txt)|*.txt|All|*.*" -> "Text (*.txt) (*.txt)", "All (*.*)".
QStringList QtFilters(const AnsiString& filter) {
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (int index = 0; index + 1 < parts.size(); index += 2) {
        QString patterns = parts[index + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[index] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

bool RunQtDialog(TFileDialogRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), ToQString(request.Title), ToQString(request.InitialDir));
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.Save || !request.Options.Contains(ofFileMustExist) ? QFileDialog::AnyFile
                                                                                   : QFileDialog::ExistingFile);
    // The question about replacing a file is asked for the name the file really gets, after the
    // default extension (TOpenDialog::Execute), not for the name typed.
    if (request.Save) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = QtFilters(request.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        if (request.FilterIndex >= 1 && request.FilterIndex <= filters.size())
            dialog.selectNameFilter(filters[request.FilterIndex - 1]);
    }
    if (!request.FileName.empty()) dialog.selectFile(ToQString(request.FileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    // A name the program cannot hold is refused, never turned into another file's name.
    request.FileName = AnsiFilePath(dialog.selectedFiles().front().toStdString());
    request.FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

} // namespace

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner) {}

AnsiString TOpenDialog::WithDefaultExt(const AnsiString& name) const {
    if (defaultExt_.empty() || !QFileInfo(ToQString(name)).suffix().isEmpty()) return name;
    return name + (defaultExt_.front() == '.' ? defaultExt_ : "." + defaultExt_);
}

bool TOpenDialog::ReplaceRefused(const AnsiString& name) const {
    if (!saving_ || !options_.Contains(ofOverwritePrompt) || !QFileInfo::exists(ToQString(name))) return false;
    return MessageDlg(name + " already exists.\nDo you want to replace it?", mtWarning, {mbYes, mbNo}) != mrYes;
}

bool TOpenDialog::Execute() {
    TFileDialogRequest request{saving_, title_, filter_, filterIndex_, initialDir_, fileName_, options_};
    AnsiString name;
    // A file the user does not want replaced brings the dialog back with its name.
    do {
        const bool chosen = Chooser() ? Chooser()(request) : RunQtDialog(request);
        if (!chosen) return false;
        name = WithDefaultExt(request.FileName);
        request.FileName = name;
    } while (ReplaceRefused(name));
    fileName_ = name;
    filterIndex_ = request.FilterIndex;
    return true;
}

TFileChooser SetFileChooser(TFileChooser chooser) {
    std::swap(chooser, Chooser());
    return chooser;
}

} // namespace vux
