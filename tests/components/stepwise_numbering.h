// The numbering by its plain steps, the oracle of the fast one.
#pragma once
#include "segments.h"

// number_components_stepwise gives the labels of number_components by the
// plain steps: depth first from each unlabelled segment in turn, testing
// every pair of a labelled and an unlabelled segment with segments_touch.
// Up to N * N touch tests.
void number_components_stepwise(SegmentTable& table);
