# Sourced by ./run and ./test: how many compile jobs their builds run side by
# side. TALVO_JOBS, when set, holds them to that many (a whole number from 1,
# for a small or busy machine); otherwise one per core.
build_jobs() {
  local n=${TALVO_JOBS:-}
  if [ -z "$n" ]; then
    nproc
  elif [[ $n =~ ^[1-9][0-9]{0,3}$ ]]; then
    echo "$n"
  else
    echo "TALVO_JOBS must be a whole number from 1 (the compile jobs to run side by side), not \"$n\"." >&2
    return 1
  fi
}
