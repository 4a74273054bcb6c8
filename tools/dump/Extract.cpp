// SPDX-License-Identifier: Apache-2.0
#include "tools/dump/Extract.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "boxmodel/Box.h"
#include "boxmodel/FileByteSource.h"
#include "tools/dump/SafeOutput.h"

namespace {

// Copies one box's byte range from the opened input to an output in blocks of up to 1 MiB, and
// commits only after the input's length has been checked again. Failures are split by file:
// InputFailed words an input failure from the state of the source, while output failures carry the
// text set by CSafeOutput. Both end in Failed, whose constant false lets the caller record a
// failure and return in one statement. The order Begin, Write, length check, Commit matters,
// because a return before Commit leaves the clean-up to the output's destructor.
bool Failed(DUMP_FAILURE* pFailure, const std::string& strFile, const std::string& strWhy)
{
    pFailure->strFile = strFile;
    pFailure->strWhy = strWhy;
    return false;
}

// The input's failure, once its bytes ran short or it changed.
bool InputFailed(DUMP_FAILURE* pFailure, const CFileByteSource& source, const std::string& strInput)
{
    if (source.HasReadError()) return Failed(pFailure, strInput, "cannot read the box: " + source.GetReadError());
    int64_t nNow = source.GetLengthNow();
    return Failed(pFailure, strInput,
                  std::string(nNow >= 0 && nNow < source.GetSize() ? "the file shrank" : "the file changed") +
                      " while it was read (its length went from " + std::to_string(source.GetSize()) + " to " +
                      std::to_string(nNow) + " bytes); nothing is written");
}

}  // namespace

bool ExtractBox(const CBox* pBox, CFileByteSource& source, const std::string& strInput, const std::string& strOut,
                DUMP_FAILURE* pFailure, bool bPartial, std::string* pstrNote)
{
    // Comparing with INT64_MAX minus the offset avoids overflow in the sum: offset 100 with size
    // INT64_MAX is pinned to INT64_MAX.
    int64_t nBoxEnd = pBox->GetSize64() > INT64_MAX - pBox->GetOffset64() ? INT64_MAX
                                                                          : pBox->GetOffset64() + pBox->GetSize64();
    if (nBoxEnd > source.GetSize()) {
        // A box at offset 900 with size 200 in a file of 1000 bytes has 100 bytes held; one that
        // starts past the end has 0, not a negative count.
        int64_t nHeld = std::max<int64_t>(0, source.GetSize() - pBox->GetOffset64());
        std::string strWhy = "the box " + pBox->GetPath() + " is cut short: the file holds " + std::to_string(nHeld) +
                             " of its " + std::to_string(pBox->GetSize64()) + " bytes";
        if (!bPartial) return Failed(pFailure, strInput, strWhy + "; nothing is written (--partial writes those)");
        if (pstrNote) *pstrNote = strWhy + "; writing those";
    }
    CSafeOutput output;
    std::string strError;
    if (!output.Begin(strOut, source.GetDescriptor(), &strError)) return Failed(pFailure, strOut, strError);
    std::vector<char> buf(1 << 20);
    int64_t nPos = pBox->GetOffset64();
    // For that same box the copy ends at 1000; a start at or past the end skips the loop and
    // commits an empty output.
    int64_t nEnd = std::min(pBox->GetSize64() > INT64_MAX - nPos ? INT64_MAX : nPos + pBox->GetSize64(),
                            source.GetSize());
    while (nPos < nEnd) {
        uint32_t nWant = (uint32_t)std::min<int64_t>((int64_t)buf.size(), nEnd - nPos);
        uint32_t nGot = source.ReadAt(nPos, buf.data(), nWant);
        // The range ends within the size known to the source, so a short read here is never a
        // normal end of file.
        if (nGot < nWant) return InputFailed(pFailure, source, strInput);
        if (!output.Write(buf.data(), nGot, &strError)) return Failed(pFailure, strOut, strError);
        nPos += nGot;
    }
    // Bytes read from a window kept from the scan do not show a change: the length does.
    if (source.HasReadError() || source.GetLengthNow() != source.GetSize())
        return InputFailed(pFailure, source, strInput);
    if (!output.Commit(&strError)) return Failed(pFailure, strOut, strError);
    return true;
}
