"""Nonogram clues and a line solver: a puzzle counts as fair when line-by-line logic alone
reaches its whole picture, which also proves that the picture is its only solution."""

UNKNOWN, EMPTY, FILLED = 0, 1, 2


def clues_of(line):
    """Run lengths of the filled cells of a line of booleans; [0] for a line without any."""
    runs, n = [], 0
    for cell in line:
        if cell:
            n += 1
        elif n:
            runs.append(n)
            n = 0
    if n:
        runs.append(n)
    return runs or [0]


def solve_line(clue, cells):
    """Cells that every arrangement of the clue consistent with `cells` agrees on, or None when
    no arrangement fits."""
    runs = [r for r in clue if r > 0]
    n = len(cells)
    # can[i][k]: the suffix from cell i can hold runs k.. ; memoised by position and run index.
    memo = {}

    def fits(i, k):
        key = (i, k)
        if key in memo:
            return memo[key]
        if k == len(runs):
            ok = all(c != FILLED for c in cells[i:])
        else:
            ok = False
            length = runs[k]
            start = i
            while start + length <= n and not ok:
                block_ok = all(cells[j] != EMPTY for j in range(start, start + length))
                end = start + length
                gap_ok = end == n or cells[end] != FILLED
                if block_ok and gap_ok:
                    ok = fits(min(end + 1, n), k + 1) if end < n else k + 1 == len(runs)
                if cells[start] == FILLED:
                    break
                start += 1
        memo[key] = ok
        return ok

    if not fits(0, 0):
        return None
    can_fill = [False] * n
    can_empty = [False] * n

    def mark(i, k):
        # Marks what each cell from i on can be in the arrangements of runs k.. that fit.
        if (i, k) in seen:
            return
        seen.add((i, k))
        if k == len(runs):
            for j in range(i, n):
                can_empty[j] = True
            return
        length = runs[k]
        start = i
        while start + length <= n:
            block_ok = all(cells[j] != EMPTY for j in range(start, start + length))
            end = start + length
            gap_ok = end == n or cells[end] != FILLED
            rest_ok = (fits(min(end + 1, n), k + 1) if end < n else k + 1 == len(runs))
            if block_ok and gap_ok and rest_ok:
                for j in range(i, start):
                    can_empty[j] = True
                for j in range(start, end):
                    can_fill[j] = True
                if end < n:
                    can_empty[end] = True
                    mark(end + 1, k + 1)
            if cells[start] == FILLED:
                break
            start += 1

    seen = set()
    mark(0, 0)
    out = []
    for j in range(n):
        if can_fill[j] and can_empty[j]:
            out.append(UNKNOWN)
        elif can_fill[j]:
            out.append(FILLED)
        else:
            out.append(EMPTY)
    return out


def line_solve(row_clues, col_clues):
    """Applies line logic until nothing changes. Answers the grid of UNKNOWN/EMPTY/FILLED, or
    None when the clues contradict each other."""
    rows, cols = len(row_clues), len(col_clues)
    grid = [[UNKNOWN] * cols for _ in range(rows)]
    changed = True
    while changed:
        changed = False
        for r in range(rows):
            new = solve_line(row_clues[r], grid[r])
            if new is None:
                return None
            for c in range(cols):
                if new[c] != UNKNOWN and grid[r][c] == UNKNOWN:
                    grid[r][c] = new[c]
                    changed = True
        for c in range(cols):
            column = [grid[r][c] for r in range(rows)]
            new = solve_line(col_clues[c], column)
            if new is None:
                return None
            for r in range(rows):
                if new[r] != UNKNOWN and grid[r][c] == UNKNOWN:
                    grid[r][c] = new[r]
                    changed = True
    return grid


def is_fair(picture):
    """True when line logic alone reaches exactly this picture (a list of rows of booleans)."""
    rows = [clues_of(row) for row in picture]
    cols = [clues_of(col) for col in zip(*picture)]
    grid = line_solve(rows, cols)
    if grid is None:
        return False
    return all(grid[r][c] == (FILLED if picture[r][c] else EMPTY)
               for r in range(len(picture)) for c in range(len(picture[0])))


def unsolved_cells(picture):
    """The cells line logic leaves open, for authoring."""
    rows = [clues_of(row) for row in picture]
    cols = [clues_of(col) for col in zip(*picture)]
    grid = line_solve(rows, cols) or []
    return [(r, c) for r, line in enumerate(grid) for c, v in enumerate(line) if v == UNKNOWN]
