// SPDX-License-Identifier: Apache-2.0
#include "tools/dump/DumpFile.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <unistd.h>

#include "boxmodel/Box.h"
#include "boxmodel/BoxTree.h"
#include "boxmodel/BoxWalk.h"
#include "boxmodel/FileByteSource.h"
#include "boxmodel/ScanFile.h"
#include "boxmodel/checks/BoxChecks.h"
#include "tools/dump/CheckOutput.h"
#include "boxmodel/samples/SampleIndex.h"
#include "tools/dump/DiffOutput.h"
#include "tools/dump/DumpDamage.h"
#include "tools/dump/DumpWriter.h"
#include "tools/dump/Extract.h"
#include "tools/dump/SamplesText.h"
#ifndef TESSERY_DUMP_MAP
// Unless the build defines it as 1, the Qt header and the map and PNG branch of TreeDump are left
// out.
#define TESSERY_DUMP_MAP 0
#endif
#if TESSERY_DUMP_MAP
#include <QGuiApplication>

#include "tools/dump/MapOutput.h"
#endif

namespace {

// Says what went wrong with the file (or another) and returns 1.
int Fail(FILE_DUMP& file, const std::string& strWho, const std::string& strWhy)
{
    // Messages are gathered in the FILE_DUMP and not printed at once, so they stay with their file
    // until the caller writes them out.
    file.strMessages += "tessery-dump: " + strWho + ": " + strWhy + "\n";
    return 1;
}

std::string NameInMessages(const DUMP_INPUT& input)
{
    return input.bStdin ? "standard input" : input.strName;
}

// Why the scan gave no tree, in words; empty when it gave one.
std::string ScanFailureText(const SCAN_RESULT& scan)
{
    // None is the one case that leaves the switch by break, so the left-out table below is looked
    // at after a scan that reported no failure.
    switch (scan.eFailure) {
    case EScanFailure::None: break;
    case EScanFailure::TooLarge:
        return "file too large for the viewer's own rules (the limit is " + std::to_string(scan.nLimit) +
               " bytes, 2 GiB less one byte); --iso reads files of any size";
    case EScanFailure::CannotRead: return scan.strReadError;
    case EScanFailure::ChangedWhileRead:
        return "the file changed while it was read (its length went from " + std::to_string(scan.nLength) + " to " +
               std::to_string(scan.nLengthNow) + " bytes)";
    case EScanFailure::OutOfMemory: return "out of memory";
    case EScanFailure::Cancelled: return "the scan was stopped";   // no progress sink here
    }
    if (scan.bTableLeftOut) return "out of memory: a sample table could not be kept";
    return std::string();
}

// The own rules' note on boxes that ran past their parent.
void Note(FILE_DUMP& file, const SCAN_RESULT& scan)
{
    if (scan.nCutLevels <= 0) return;
    long long n = (long long)scan.nCutLevels;
    file.strMessages += "tessery-dump: " + NameInMessages(*file.pInput) + ": note: " + std::to_string(n) +
                        (n == 1 ? " box runs past its parent; its" : " boxes run past their parent; their") +
                        " children were looked for only up to the parent's end (the first box at offset " +
                        std::to_string(scan.nFirstCutOffset) + ")\n";
}

// The damage of a sound scan, said and counted with --strict.
int Damage(const DUMP_OPTIONS& opt, FILE_DUMP& file, const std::string& strDamage)
{
    // Returns 3, apart from the 1 of Fail, so a caller can tell a damaged file from one that could
    // not be processed.
    if (!opt.bStrict || strDamage.empty()) return 0;
    file.strMessages += "tessery-dump: " + NameInMessages(*file.pInput) + ": damaged: " + strDamage + "\n";
    return 3;
}

int FlushOutput(FILE_DUMP& file)
{
    // Both tests are needed: an earlier write may have failed and left the error flag set, while
    // the last flush has nothing to write and succeeds.
    if (std::fflush(file.pOut) == 0 && !std::ferror(file.pOut)) return 0;
    if (file.pOut == stdout) return Fail(file, "standard output", std::strerror(errno));
    // Its waiting output (-j): the file's own failure.
    return Fail(file, NameInMessages(*file.pInput), std::string("cannot keep its output: ") + std::strerror(errno));
}

EDumpForm FormOf(EFormat eFormat)
{
    switch (eFormat) {
    case EFormat::Tsv: return EDumpForm::Tsv;
    case EFormat::Json: return EDumpForm::Json;
    case EFormat::JsonLines: return EDumpForm::JsonLines;
    default: return EDumpForm::Tree;
    }
}

// The plain modes: each box written as the scan reaches it, nothing kept
// but the path to it. A failure found at the end follows what was written.
int StreamDump(const DUMP_OPTIONS& opt, FILE_DUMP& file, CFileByteSource* pSource, const std::string& strOpenError)
{
    DUMP_STYLE style;
    style.bStandard = opt.bIso;
    style.bFields = opt.bFields;
    style.pReader = pSource;
    style.pPath = &opt.path;
    style.strName = file.pInput->strName;
    style.bWithName = file.bWithName;
    style.bFirstFile = file.bFirstFile;
    // Without a source the length is -1, which CDamageFinder takes to mean that nothing was
    // scanned.
    style.nFileLength = pSource ? pSource->GetSize() : -1;
    std::unique_ptr<CDumpWriter> pWriter = CDumpWriter::Make(FormOf(opt.eFormat), file.pOut, style);
    std::string strWho = NameInMessages(*file.pInput);
    if (!pSource) {
        // The writer is finished even though no byte was read, so the output itself can carry the
        // error. The status is 1 whatever the flush says.
        pWriter->Finish(SCAN_RESULT(), 1, strOpenError);
        FlushOutput(file);
        return Fail(file, strWho, strOpenError);
    }
    SCAN_RESULT scan = StreamFile(*pSource, opt.bIso ? EScanRules::Standard : EScanRules::Own, *pWriter);
    std::string strFailure = ScanFailureText(scan);
    // Asked just when the scan reported no failure, so a read error is not hidden behind a missing
    // path.
    if (strFailure.empty() && !pWriter->FoundBox()) strFailure = std::string("no box at ") + opt.pszPath;
    if (!strFailure.empty()) {
        pWriter->Finish(scan, 1, strFailure);
        FlushOutput(file);
        // When the scan itself went through and just the path was not found, the note on cut boxes
        // still applies.
        if (scan.Succeeded()) Note(file, scan);
        return Fail(file, strWho, strFailure);
    }
    Note(file, scan);
    pWriter->Finish(scan);
    // A failed flush returns before damage is considered: output that could not be written
    // outweighs the state of the file.
    if (int nStatus = FlushOutput(file)) return nStatus;
    return Damage(opt, file, pWriter->GetDamage(scan));
}

// --map, --png and --extract: the whole tree first.
int TreeDump(const DUMP_OPTIONS& opt, FILE_DUMP& file, CFileByteSource& source, [[maybe_unused]] int argc,
             [[maybe_unused]] char** argv)
{
    std::string strWho = NameInMessages(*file.pInput);
    SCAN_RESULT scan = ScanFile(source, opt.bIso ? EScanRules::Standard : EScanRules::Own);
    std::string strFailure = ScanFailureText(scan);
    // Has to come before the first use of pTree, as a failed scan gives no tree.
    if (!strFailure.empty()) return Fail(file, strWho, strFailure);
    Note(file, scan);
    const CBox* pRoot = scan.pTree->GetRoot();
    int64_t nBoxCount = scan.pTree->GetBoxCount();
    CDamageFinder damage(source.GetSize());
    // Walks the whole tree although the output may cover one box, since --strict judges the file
    // and not the part that was asked for.
    ForEachBox(pRoot, [&damage](const CBox* p, int nDepth) { damage.OnBox(p, nDepth); });

    // One box and what lies below it, or the whole tree.
    const CBox* pTop = opt.path.Find(pRoot);
    if (!pTop) return Fail(file, strWho, std::string("no box at ") + opt.pszPath);
    if (opt.eFormat == EFormat::Extract) {
        DUMP_FAILURE failure;
        std::string strNote;
        bool bDone = ExtractBox(pTop, source, strWho, opt.pszExtract, &failure, opt.bPartial, &strNote);
        // The note is passed on before success is checked, so it is not lost when the extraction
        // fails.
        if (!strNote.empty()) file.strMessages += "tessery-dump: " + strWho + ": " + strNote + "\n";
        if (!bDone) return Fail(file, failure.strFile, failure.strWhy);
    } else {
#if TESSERY_DUMP_MAP
        // Measures with the application font, as the viewer does; no display needed.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication keeps a reference to argc; the parameter outlives it, as app ends with
        // this block.
        QGuiApplication app(argc, argv);
        std::string strError;
        if (opt.eFormat == EFormat::Map) {
            DUMP_STYLE style;
            style.bStandard = opt.bIso;
            WriteMap(file.pOut, pTop, opt.cx, opt.cy, style, opt.bBytes);
        } else if (!WritePng(opt.pszPng, source, pTop, (int32_t)nBoxCount, opt.cx, opt.cy, opt.bBytes, &strError)) {
            return Fail(file, opt.pszPng, strError);
        }
#else
        (void)nBoxCount;
#endif
    }
    if (int nStatus = FlushOutput(file)) return nStatus;
    return Damage(opt, file, damage.Describe(scan));
}

// --check: by the standard's rules, whatever --iso says, since the checks
// read the boxes where the standard puts them; 3 when an error was found.
// A file too damaged to scan whole is checked as far as it was read.
int CheckDump(const DUMP_OPTIONS& opt, FILE_DUMP& file, CFileByteSource& source)
{
    std::string strWho = NameInMessages(*file.pInput);
    SCAN_RESULT scan = ScanFile(source, EScanRules::Standard);
    std::string strFailure = ScanFailureText(scan);
    if (!strFailure.empty()) return Fail(file, strWho, strFailure);
    // The source goes along with the tree, so the checks can read the file's bytes; it has to stay
    // open until they return.
    CHECK_RESULT result = CheckBoxTree(scan.pTree->GetRoot(), &source);
    CHECK_OUTPUT output;
    output.strName = file.pInput->strName;
    // A JSON line always names its file, since lines of several files may stand together in one
    // output.
    output.bWithName = file.bWithName || opt.eFormat == EFormat::JsonLines;
    // The header goes out with the first file alone, so several files form one table.
    output.bHeader = file.bFirstFile;
    if (opt.eFormat == EFormat::Json || opt.eFormat == EFormat::JsonLines)
        WriteCheckJson(file.pOut, result, output);
    else
        WriteCheck(file.pOut, result, output);
    if (int nStatus = FlushOutput(file)) return nStatus;
    // Just errors raise the status to 3; warnings and infos are written but leave it 0.
    return result.nErrors > 0 ? 3 : 0;
}

// --samples: the file scanned by the standard's rules, its tracks indexed;
// the index's notes among the file's messages.
int SamplesDump(const DUMP_OPTIONS& opt, FILE_DUMP& file, CFileByteSource& source)
{
    std::string strWho = NameInMessages(*file.pInput);
    SCAN_RESULT scan = ScanFile(source, EScanRules::Standard);
    std::string strFailure = ScanFailureText(scan);
    if (!strFailure.empty()) return Fail(file, strWho, strFailure);
    Note(file, scan);
    // The index is given the tree's root and the source; both live until this function returns,
    // longer than the index.
    CSampleIndex index(scan.pTree->GetRoot(), &source);
    SAMPLES_STYLE samples;
    samples.bJson = opt.bJson;
    samples.bTrack = opt.pszTrack != nullptr;
    samples.nTrackId = opt.nTrackId;
    samples.pszFile = strWho.c_str();
    // pszTrack goes into the failure text, so false may come back just when a track was asked for.
    if (!WriteSamples(file.pOut, &file.strMessages, index, samples))
        return Fail(file, strWho, std::string("no track with track_ID ") + opt.pszTrack);
    return FlushOutput(file);
}

// An input opened for the scan, standard input included.
struct OPENED_INPUT {
    CFileByteSource source;
    bool bOpen = false;
    std::string strError;
    // Stays -1 unless OpenStandardInput sets it, and then the destructor has nothing to close.
    int nStdinFd = -1;

    // An error already found for the input is taken over and keeps anything from being opened, so
    // the earlier reason is the one reported.
    explicit OPENED_INPUT(const DUMP_INPUT& input) : strError(input.strError)
    {
        // How long a file the rules take is the scan's to say.
        bOpen = strError.empty() && (input.bStdin ? OpenStandardInput(source, &nStdinFd, &strError)
                                                  : source.Open(input.strPath, &strError, INT64_MAX));
    }
    ~OPENED_INPUT()
    {
        if (nStdinFd >= 0) ::close(nStdinFd);
    }
    // A copy would hold the same descriptor and close it a second time.
    OPENED_INPUT(const OPENED_INPUT&) = delete;
    OPENED_INPUT& operator=(const OPENED_INPUT&) = delete;
};

int Dump(const DUMP_OPTIONS& opt, FILE_DUMP& file, int argc, char** argv)
{
    OPENED_INPUT opened(*file.pInput);
    // Comes before the format is looked at, because --check also uses the JSON formats, which
    // would otherwise lead into the other branches.
    if (opt.bCheck) {
        if (!opened.bOpen) return Fail(file, NameInMessages(*file.pInput), opened.strError);
        return CheckDump(opt, file, opened.source);
    }
    // Streamed forms are entered even when opening failed, with a null source, so their writer can
    // record the error. The forms after this need an open source and fail first.
    if (opt.IsStreamed()) return StreamDump(opt, file, opened.bOpen ? &opened.source : nullptr, opened.strError);
    if (!opened.bOpen) return Fail(file, NameInMessages(*file.pInput), opened.strError);
    if (opt.eFormat == EFormat::Samples) return SamplesDump(opt, file, opened.source);
    return TreeDump(opt, file, opened.source, argc, argv);
}

// --diff: both files scanned by the same rules and compared; 3 when they differ.
int Diff(const DUMP_OPTIONS& opt, FILE_DUMP& file, const DUMP_INPUT& second)
{
    OPENED_INPUT a(*file.pInput);
    if (!a.bOpen) return Fail(file, NameInMessages(*file.pInput), a.strError);
    // Opened after the first file proved readable, so when both are bad the message names the
    // first.
    OPENED_INPUT b(second);
    if (!b.bOpen) return Fail(file, NameInMessages(second), b.strError);
    EScanRules eRules = opt.bIso ? EScanRules::Standard : EScanRules::Own;
    SCAN_RESULT scanA = ScanFile(a.source, eRules);
    std::string strFailure = ScanFailureText(scanA);
    if (!strFailure.empty()) return Fail(file, NameInMessages(*file.pInput), strFailure);
    Note(file, scanA);
    SCAN_RESULT scanB = ScanFile(b.source, eRules);
    strFailure = ScanFailureText(scanB);
    if (!strFailure.empty()) return Fail(file, NameInMessages(second), strFailure);
    // Note takes its file name from pInput, so the second file gets a FILE_DUMP of its own, whose
    // text is then added after the first file's.
    FILE_DUMP fileB;
    fileB.pInput = &second;
    Note(fileB, scanB);
    file.strMessages += fileB.strMessages;
    int64_t nDifferences = WriteDiff(file.pOut, BOX_DIFF_SIDE{scanA.pTree->GetRoot(), &a.source},
                                     BOX_DIFF_SIDE{scanB.pTree->GetRoot(), &b.source});
    if (int nStatus = FlushOutput(file)) return nStatus;
    // 0 means no difference and 3 at least one; failures have returned 1 before this.
    return nDifferences > 0 ? 3 : 0;
}

}  // namespace

void DumpFile(const DUMP_OPTIONS& options, FILE_DUMP& file, int argc, char** argv)
{
    // Running out of memory becomes this file's status and message and does not leave the
    // function, so the caller can go on. Other exceptions pass through.
    try {
        file.nStatus = Dump(options, file, argc, argv);
    } catch (const std::bad_alloc&) {
        file.nStatus = Fail(file, NameInMessages(*file.pInput), "out of memory");
    }
}

int DiffFiles(const DUMP_OPTIONS& options)
{
    // Expects two inputs: the first becomes the side called a in the output, the second b.
    CDumpInputs inputs(options.arrInputs, false);
    DUMP_INPUT a, b;
    inputs.Next(&a);
    inputs.Next(&b);
    FILE_DUMP file;
    // Set before the try, as both Diff and the messages for the first file read the name through
    // it.
    file.pInput = &a;
    try {
        file.nStatus = Diff(options, file, b);
    } catch (const std::bad_alloc&) {
        file.nStatus = Fail(file, "tessery-dump --diff", "out of memory");
    }
    // Written after the comparison is done, so notes on stderr do not fall between the difference
    // lines.
    std::fputs(file.strMessages.c_str(), stderr);
    return file.nStatus;
}
