// The kernels of each family (the products of kernels/gemm.h, the
// streaming kernels of kernels/stream.h, the elimination's of
// kernels/elimination.h) are listed once, each as
//   X(result, name, (parameters))
// and the list is expanded three ways: as the declarations in each kernel
// set's namespace (kernels/sets.h), as the family's table of pointers, and
// as the entries of each set's table (kernels/path_table.cpp).  So a kernel
// is named in one place and its signature cannot differ between the three.
#ifndef ORVANE_KERNELS_KERNEL_LIST_H
#define ORVANE_KERNELS_KERNEL_LIST_H

#define ORVANE_KERNEL_DECLARATION(result, name, parameters) result name parameters;
#define ORVANE_KERNEL_POINTER(result, name, parameters) result(*name) parameters;
#define ORVANE_KERNEL_ENTRY(result, name, parameters) name,
// Whether a table's entry is there, as `&&` terms after a true.
#define ORVANE_KERNEL_PRESENT(result, name, parameters) &&kernels.name != nullptr

#endif
