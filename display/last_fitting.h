// The search the layout fits text by: the longest of a growing run of prefixes (of a row, of a
// title) whose width still fits the room, given that a prefix fits whenever a longer one does.
#pragma once

// The largest index from `low` to `high` for which fits(index) holds, given that it holds at
// `low` and, once it fails, fails for every index after: found by halving.
template <class Fits> int HalveToLastFitting(int low, int high, Fits fits) {
    while (low < high) {
        int mid = (low + high + 1) / 2;
        if (fits(mid))
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

// The same index, found by galloping from `low` before halving, so that a short answer costs a
// few short measures: on a narrow page the rows of a long line keep a few characters each.
template <class Fits> int GallopToLastFitting(int low, int high, Fits fits) {
    for (int step = 1; low + step <= high; step *= 2) {
        if (!fits(low + step))
            return HalveToLastFitting(low, low + step - 1, fits);
        low += step;
    }
    return HalveToLastFitting(low, high, fits);
}
