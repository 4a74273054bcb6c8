// SPDX-License-Identifier: Apache-2.0
#include "tools/dump/SamplesText.h"

#include "boxmodel/samples/SampleIndex.h"
#include "tools/dump/OutBuffer.h"

namespace {

// Prints the samples of an index as tab-separated lines or as one JSON array, then gathers the
// notes of the same tracks as text. WriteSamples settles the track filter, goes through the
// tables' samples and then the fragments' runs, and hands each sample to CSampleWriter. The writer
// opens the output in its constructor and ends it in its destructor, so its scope bounds what is
// printed. Both forms give the same eight values in the same order.
class CSampleWriter {
public:
    CSampleWriter(std::FILE* pOut, bool bJson) : m_out(pOut), m_bJson(bJson)
    {
        m_out.Append(bJson ? "[" : "track_ID\tsample\tdts\tcts\tduration\tsize\toffset\tsync\n");
    }
    ~CSampleWriter()
    {
        // With no sample written the output is "[]"; otherwise the bracket gets its own line. The
        // member m_out is destroyed after this body, and its flush then writes the text.
        if (m_bJson) m_out.Append(m_bFirst ? "]\n" : "\n]\n");
    }

    void Write(uint32_t nTrackId, const SAMPLE& s)
    {
        if (m_bJson) {
            // The comma goes before each object but the first, so none is left before the closing
            // bracket.
            m_out.Append(m_bFirst ? "\n{\"track_ID\":" : ",\n{\"track_ID\":");
            Field(nTrackId, ",\"sample\":");
            Field((int64_t)s.nNumber, ",\"dts\":");
            Field(s.nDecodeTime, ",\"cts\":");
            Field(s.nCompositionTime, ",\"duration\":");
            Field(s.nDuration, ",\"size\":");
            Field(s.nSize, ",\"offset\":");
            Field((int64_t)s.nOffset, ",\"sync\":");
            m_out.Append(s.bSync ? "1}" : "0}");
        } else {
            Field(nTrackId, "\t");
            Field((int64_t)s.nNumber, "\t");
            Field(s.nDecodeTime, "\t");
            Field(s.nCompositionTime, "\t");
            Field(s.nDuration, "\t");
            Field(s.nSize, "\t");
            Field((int64_t)s.nOffset, "\t");
            m_out.Append(s.bSync ? "1\n" : "0\n");
        }
        m_bFirst = false;
        m_out.Done();
    }

private:
    // In JSON the text after a number carries the next field's key, so the order of the calls and
    // their strings must change together.
    void Field(int64_t n, const char* pszAfter)
    {
        m_out.Number(n);
        m_out.Append(std::string_view(pszAfter));
    }

    COutBuffer m_out;
    bool m_bJson;
    bool m_bFirst = true;
};

}  // namespace

bool WriteSamples(std::FILE* pOut, std::string* pNotes, const CSampleIndex& index, const SAMPLES_STYLE& style)
{
    // -1 stands for no filter, and Wanted then accepts every track.
    int nOnly = -1;
    if (style.bTrack) {
        nOnly = index.FindTrack(style.nTrackId);
        // Returning before the writer exists means that an unknown track prints nothing, not even
        // the header or a bracket.
        if (nOnly < 0) return false;
    }
    auto Wanted = [nOnly](size_t k) { return nOnly < 0 || (size_t)nOnly == k; };
    {
        CSampleWriter writer(pOut, style.bJson);
        SAMPLE s;
        for (size_t k = 0; k < index.GetTrackCount(); ++k) {
            if (!Wanted(k)) continue;
            const CTrackSamples& track = index.GetTrack(k);
            CSampleCursor cursor(track);
            // The count keeps this pass to the tables' samples, and the loop also stops if the
            // cursor runs out earlier.
            for (uint64_t n = track.GetTableSampleCount(); n > 0 && cursor.Next(&s); --n)
                writer.Write(track.GetInfo().nTrackId, s);
        }
        for (const FRAGMENT_ORDER& order : index.GetFragmentOrder()) {
            if (!Wanted(order.nTrack)) continue;
            const CTrackSamples& track = index.GetTrack(order.nTrack);
            FRAGMENT_RUN run = track.GetRun(order.nRun);
            // Each run gets a cursor of its own, set to the run's first sample, because the order
            // can switch from one track to another between runs.
            CSampleCursor cursor(track, run.nFirstSample);
            for (uint32_t n = run.nSampleCount; n > 0 && cursor.Next(&s); --n) writer.Write(track.GetInfo().nTrackId, s);
        }
    }
    // The writer's block has closed by now, so the sample output is complete before the notes are
    // gathered.
    for (size_t k = 0; k < index.GetTrackCount(); ++k) {
        if (!Wanted(k)) continue;
        const CTrackSamples& track = index.GetTrack(k);
        for (const SAMPLE_NOTE& note : track.GetNotes())
            *pNotes += "tessery-dump: " + std::string(style.pszFile) + ": note: track " +
                       std::to_string(track.GetInfo().nTrackId) + ": " + FormatSampleNote(note, ETextLanguage::English) + "\n";
    }
    return true;
}
