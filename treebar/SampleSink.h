// SPDX-License-Identifier: Apache-2.0
// CSampleSink: where the samples bar reports the sample the user chose, with
// the table entries its values came from. The main frame implements it and
// has the details bar show the sample. Nothing is deleted through it.
#pragma once
#include <vector>

#include "boxmodel/samples/SampleTypes.h"

struct TRACK_INFO;

class CSampleSink {
public:
    virtual void OnSampleChosen(const TRACK_INFO& track, const SAMPLE& sample, const std::vector<SAMPLE_SOURCE>& sources) = 0;

protected:
    ~CSampleSink() = default;
};
