# For targets whose readers may end the run (a refused value shows the help
# and stops): Stop_Program of common/console is wrapped at link time, and
# reader_stop.hpp's wrap throws instead of ending the process.
target_link_options(${exe} PRIVATE -Wl,--wrap=_Z12Stop_Programi)
