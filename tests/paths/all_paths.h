// Every path case, for the hosts that run them.
#ifndef ORVANE_TEST_ALL_PATHS_H
#define ORVANE_TEST_ALL_PATHS_H

#include "block_edge_paths.h"
#include "guard_paths.h"
#include "lsolve_paths.h"
#include "matrix_stream_paths.h"
#include "mmmul_paths.h"
#include "overlap_paths.h"
#include "vector_paths.h"

namespace orvane_paths {

inline const PathCase kPathCases[] = {
    {"MMMul", mmmul_paths},
    {"MMMulSmallBlocks", mmmul_small_blocks},
    {"MMMulSmallProducts", mmmul_small_products},
    {"MMMulSharedOperands", mmmul_shared_operands},
    {"LSolve", lsolve_paths},
    {"EliminationKernels", elimination_paths},
    {"VectorStreams", vector_paths},
    {"MatrixStreams", matrix_stream_paths},
    {"Overlaps", overlap_paths},
    {"BlockEdges", block_edge_paths},
    {"GuardPages", guard_paths},
};

}  // namespace orvane_paths

#endif
