# SPDX-FileCopyrightText: 2026 The Barnyvale developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# cmake -DPROGRAM=<file> -DLIMIT_MIB=<n> -DSTRIP=<strip> -DWORK=<dir> -P binarysize.cmake
# Fails when the program, stripped as a package ships it, is larger than the limit.

set(stripped ${WORK}/barnyvale.stripped)
execute_process(COMMAND ${STRIP} -o ${stripped} ${PROGRAM} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not strip ${PROGRAM}")
endif()
file(SIZE ${stripped} bytes)
file(REMOVE ${stripped})
math(EXPR limit "${LIMIT_MIB} * 1024 * 1024")
math(EXPR kib "${bytes} / 1024")
if(bytes GREATER limit)
  message(FATAL_ERROR "the program is ${kib} KiB stripped, more than ${LIMIT_MIB} MiB")
endif()
message(STATUS "the program is ${kib} KiB stripped, within ${LIMIT_MIB} MiB")
